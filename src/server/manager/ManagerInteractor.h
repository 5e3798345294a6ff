#pragma once

#include "core/api/BaseInteractor.h"

#include <optional>
#include <string>

class ManagerModel;

// The requests of the user's manager account: registration, profile updates and the session
// check of this device.
class ManagerInteractor : public BaseInteractor {
public:
    enum class RequestId { CREATE_MANAGER = 0, UPDATE_MANAGER = 1, CHECK_VALID_SESSION = 2 };

    ManagerInteractor();

    // A team name that is absent or only blanks registers without one.
    void CreateManager(const std::string& userLanguage, const std::optional<std::string>& teamName,
        CallbackRef<IInteractorCallback> caller);
    // Sends the record as it stands, with the stored push device token.
    void UpdateManager(const ManagerModel& manager, CallbackRef<IInteractorCallback> caller = {});
    // Does nothing while the tutorial is to be shown.
    void UpdateManagerAfterLogin(const std::string& name, const std::string& image, const std::string& email,
        const std::string& uid, CallbackRef<IInteractorCallback> caller = {});

    void CheckIsSessionValid(
        CallbackRef<IInteractorCallback> caller, const std::string& messageKey, bool autoDismissBlocker);
    void CheckIsSessionValid(CallbackRef<IInteractorCallback> caller, bool showBlocker, const std::string& messageKey,
        bool autoDismissBlocker);
    // Uses the "checking_connectivity" blocker, hidden when the answer arrives.
    void CheckIsSessionValid(CallbackRef<IInteractorCallback> caller, bool showBlocker);

    const std::string CREATE_MANAGER;
    const std::string CREATE_MANAGER_WITH_TEAM_NAME;
    const std::string UPDATE_MANAGER;
    const std::string CHECK_VALID_SESSION;

private:
    void SendProfile(std::string body);
};
