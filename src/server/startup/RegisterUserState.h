#pragma once

#include "core/api/IInteractorCallback.h"
#include "server/startup/BaseState.h"

#include <atomic>
#include <memory>

class ManagerInteractor;

// Registers the manager on the game server on a first launch, when the configuration allows a
// registration at every start-up, or when the sign-in state asked for one.
class RegisterUserState : public BaseState, public IInteractorCallback {
public:
    RegisterUserState();
    ~RegisterUserState() override;

    void ExecuteState() override;
    bool CanContinue() override;

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

private:
    std::unique_ptr<ManagerInteractor> managerInteractor;
    std::atomic<bool> registerStateCompleted{false};
};
