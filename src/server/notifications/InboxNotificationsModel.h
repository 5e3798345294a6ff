#pragma once

#include "server/notifications/NotificationMessageModel.h"

#include <memory>
#include <vector>

namespace platform::json {
class Reader;
}

// The inbox: the unread messages (client-made ones in front, newest first) and the read ones.
// Messages are shared, so a row drawing one sees the very object the inbox holds.
class InboxNotificationsModel {
public:
    using NotificationAction = NotificationMessageModel::NotificationAction;

    std::vector<std::shared_ptr<NotificationMessageModel>> UnreadNotifications;
    std::vector<std::shared_ptr<NotificationMessageModel>> ReadNotifications;

    // Adds a client-made message for an auction won, a new daily player or a finished build;
    // any other action is refused with a warning.
    void AppendLocalInboxNotification(NotificationAction notificationType);

    // A missing list reads as empty.
    static void Read(platform::json::Reader& in, InboxNotificationsModel& model);
};
