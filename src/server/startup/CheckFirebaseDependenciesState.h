#pragma once

#include "platform/services/CloudDependencies.h"
#include "server/startup/BaseState.h"

#include <atomic>

// Checks that the cloud services can run and, once they can, initialises the services built on
// them. When they cannot, the start-up ends at a popup whose buttons both leave the app.
class CheckFirebaseDependenciesState : public BaseState {
public:
    using DependencyStatus = platform::services::DependencyStatus;

    void ExecuteState() override;
    bool CanContinue() override;

    DependencyStatus GetFirebaseDependencyStatus() const { return firebaseDependencyStatus.load(); }

private:
    void OnDependenciesChecked(DependencyStatus status);

    std::atomic<DependencyStatus> firebaseDependencyStatus{DependencyStatus::UNAVAILABLE_OTHER};
};
