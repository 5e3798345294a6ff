#pragma once

#include "server/startup/BaseState.h"

#include <atomic>

// Chooses the player's language (the stored one, else the device's) and has its file loaded; it
// may continue once a language table has been applied.
class SetupLocalizationState : public BaseState {
public:
    void ExecuteState() override;
    bool CanContinue() override;

protected:
    void SampleOnMainThread() override;

private:
    std::atomic<bool> languageApplied{false};
};
