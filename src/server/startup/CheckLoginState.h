#pragma once

#include "server/accounts/UserManager.h"
#include "server/startup/BaseState.h"

#include <atomic>

// Signs in anonymously on a first launch or when nobody is signed in, otherwise refreshes the
// signed-in account's token.
class CheckLoginState : public BaseState {
public:
    void ExecuteState() override;
    bool CanContinue() override;

    void OnLoginResult(UserManagerResult::Results result);

private:
    std::atomic<bool> loginSucceed{false};
};
