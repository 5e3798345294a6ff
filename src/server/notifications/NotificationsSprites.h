#pragma once

#include "server/notifications/NotificationMessageModel.h"

#include <string>
#include <vector>

// The picture shown for each message action.
class NotificationsSprites {
public:
    struct Pair {
        NotificationMessageModel::NotificationAction action = NotificationMessageModel::NotificationAction::NONE;
        std::string sprite;
    };

    std::vector<Pair> pairs;

    // nullptr when the action has no picture.
    const std::string* Find(NotificationMessageModel::NotificationAction action) const;

    // The inbox's own table; registers its pictures when they are missing (after a clear too).
    static NotificationsSprites Standard();
};
