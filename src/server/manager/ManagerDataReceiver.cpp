/*
 * Compares the request id with that of the session check, so answers to other requests leave the
 * loading blocker alone.
 */
#include "server/manager/ManagerDataReceiver.h"

#include "core/locator/Core.h"
#include "server/manager/ManagerInteractor.h"
#include "ui/popups/PopupManager.h"

void ManagerDataReceiver::OnDataModelUpdate(int requestId, const std::string&)
{
    if (requestId == static_cast<int>(ManagerInteractor::RequestId::CHECK_VALID_SESSION) && Core::popupManager) {
        Core::popupManager->HideLoadingBlocker();
    }
}
