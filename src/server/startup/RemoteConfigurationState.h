#pragma once

#include "server/startup/BaseState.h"

#include <atomic>

// Waits for the remote configuration's fetch to end, successfully or not.
class RemoteConfigurationState : public BaseState {
public:
    void ExecuteState() override;
    bool CanContinue() override;

protected:
    void SampleOnMainThread() override;

private:
    std::atomic<bool> fetched{false};
};
