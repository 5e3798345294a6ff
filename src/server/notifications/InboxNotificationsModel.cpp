/*
 * Builds inbox entries on the client and reads the server's unread and read lists from JSON. A
 * client-made entry gets its texts from a small table chosen by action, joins the unread list and
 * is then announced by an event and a sound. An action without a table entry stops before anything
 * is changed.
 */
#include "server/notifications/InboxNotificationsModel.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/sound/GameSounds.h"
#include "core/sound/SoundManager.h"
#include "core/text/LocalizedText.h"
#include "platform/device/LocalClock.h"
#include "platform/json/Reader.h"

namespace {

struct LocalKeys {
    const char* title;
    const char* content;
};

// The key pairs are static, so the returned pointer stays valid after the call; null means the
// action has no local message.
const LocalKeys* KeysOf(NotificationMessageModel::NotificationAction action)
{
    using Action = NotificationMessageModel::NotificationAction;
    static constexpr LocalKeys AUCTIONS{
        "inbox_local_notification_auction_win_title", "inbox_local_notification_auction_win_content"};
    static constexpr LocalKeys DAILY_PLAYER{
        "inbox_local_notification_new_daily_player_title", "inbox_local_notification_new_daily_player_content"};
    static constexpr LocalKeys BUILDING{
        "inbox_local_notification_stadium_title", "inbox_local_notification_stadium_content"};
    switch (action) {
    case Action::GOTO_AUCTIONS:
        return &AUCTIONS;
    case Action::GOTO_DAILY_PLAYER_OFFER:
        return &DAILY_PLAYER;
    case Action::GOTO_BUILDING:
        return &BUILDING;
    default:
        return nullptr;
    }
}

} // namespace

void InboxNotificationsModel::AppendLocalInboxNotification(NotificationAction notificationType)
{
    // A refused action leaves the list as it was and raises neither event nor sound.
    const LocalKeys* keys = KeysOf(notificationType);
    if (!keys) {
        Log::Warning("[Inbox Notifications] Trying to add a non supported action: "
            + NotificationMessageModel::ActionName(notificationType));
        return;
    }
    auto message = std::make_shared<NotificationMessageModel>();
    // Client-made messages share this one id, so it cannot tell two of them apart.
    message->Id = NotificationMessageModel::LOCAL_ID;
    message->MessageAction = notificationType;
    // The texts are looked up once, here; a later language change does not alter the stored
    // message.
    message->MessageTitle = LocalizedText::Get(keys->title, "");
    message->MessageContent = LocalizedText::Get(keys->content, "");
    message->MessageType = NotificationMessageModel::NotificationType::INFO;
    message->Date = platform::device::LocalClock::Now();
    message->Read = false;
    UnreadNotifications.insert(UnreadNotifications.begin(), message);

    // The event follows the insertion, so a listener that looks at the unread list already finds
    // the message there.
    if (Core::events) {
        Core::events->Trigger(EventSystems::InboxNotificationReceived{message});
    }
    if (const auto sounds = Core::soundManager) {
        sounds->PlaySound(GameSounds::NEW_INBOX_NOTIFICATION);
    }
}

void InboxNotificationsModel::Read(platform::json::Reader& in, InboxNotificationsModel& model)
{
    in.ReadList("unread_notifications", model.UnreadNotifications, &NotificationMessageModel::ReadShared);
    in.ReadList("read_notifications", model.ReadNotifications, &NotificationMessageModel::ReadShared);
}
