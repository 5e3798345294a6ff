#pragma once

#include "server/startup/BaseState.h"

#include <atomic>

// Reachability and the server clock, through the connectivity manager, whose own retry popup
// handles every failure; the state only waits for it.
class CheckConnectivityState : public BaseState {
public:
    void ExecuteState() override;
    bool CanContinue() override;

protected:
    void SampleOnMainThread() override;

private:
    std::atomic<bool> hasConnectivity{false};
};
