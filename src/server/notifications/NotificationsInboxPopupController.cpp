/*
 * Fills the inbox popup from the model in GameData when it starts, and merges the unread messages
 * into the read ones when it is dismissed. Awake looks up the parts that were not assigned, and
 * Start builds the rows and then hooks the dismiss callback. The model is changed in place, so the
 * next popup built from it shows those messages as read.
 */
#include "server/notifications/NotificationsInboxPopupController.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "server/notifications/NotificationMessageTableRowData.h"
#include "server/notifications/NotificationsInboxTemplates.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/tables/TableView.h"

using platform::gui::ui::Part;

void NotificationsInboxPopupController::Awake()
{
    auto& self = GetGameObject();
    if (!popupBehaviour) popupBehaviour = GetComponent<PopupBehaviour>();
    if (!notificationsTableView) notificationsTableView = Part<TableView>(self, NotificationsInboxTemplates::MESSAGES);
    if (!noMessagesObject) noMessagesObject = self.Find(NotificationsInboxTemplates::NO_MESSAGES);
}

void NotificationsInboxPopupController::Start()
{
    TableView::Rows rows;
    if (Core::GameData && Core::GameData->InboxNotifications) {
        const InboxNotificationsModel& inbox = *Core::GameData->InboxNotifications;
        for (const auto& message : inbox.UnreadNotifications) {
            if (!message) continue;
            // The list a message is in decides its flag, whatever value it held before.
            message->Read = false;
            rows.push_back(std::make_shared<NotificationMessageTableRowData>(message));
        }
        for (const auto& message : inbox.ReadNotifications) {
            if (!message) continue;
            message->Read = true;
            rows.push_back(std::make_shared<NotificationMessageTableRowData>(message));
        }
    }
    // With no rows nothing needs switching, because the template starts in the empty state.
    if (!rows.empty() && notificationsTableView) {
        notificationsTableView->GetGameObject().SetActive(true);
        notificationsTableView->GenerateContent(std::move(rows));
        if (noMessagesObject) noMessagesObject->SetActive(false);
    }
    if (popupBehaviour) {
        popupBehaviour->OnDismissCallback.AddListener(this, [this] { MarkNotificationsAsRead(); });
    }
}

void NotificationsInboxPopupController::MarkNotificationsAsRead()
{
    if (Core::GameData && Core::GameData->InboxNotifications
        && !Core::GameData->InboxNotifications->UnreadNotifications.empty()) {
        InboxNotificationsModel& inbox = *Core::GameData->InboxNotifications;
        // Unread messages go in front, which keeps the order shown: unread [A, B] and read [C]
        // become read [A, B, C].
        auto combined = std::move(inbox.UnreadNotifications);
        combined.insert(combined.end(), inbox.ReadNotifications.begin(), inbox.ReadNotifications.end());
        inbox.ReadNotifications = std::move(combined);
        inbox.UnreadNotifications = {};
    }
    // Raised on every call, even when nothing was unread or no inbox is loaded.
    if (Core::events) Core::events->Trigger<EventSystems::InboxNotificationOpened>();
}
