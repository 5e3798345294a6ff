/*
 * Shows local notifications on the desktop through libnotify, with a new notification object for
 * each Show call. The library is started by the first call that finds it not running, and a
 * failure comes back as a Result with a message. The class is local, so callers get it through the
 * factory as an INotificationDisplay.
 */
#include "platform/services/LocalNotificationScheduler.h"

#include <libnotify/notify.h>

namespace platform::services {

namespace {

NotifyUrgency UrgencyOf(NotificationChannel::Importance importance)
{
    switch (importance) {
    case NotificationChannel::Importance::HIGH:
        return NOTIFY_URGENCY_CRITICAL;
    case NotificationChannel::Importance::DEFAULT:
        return NOTIFY_URGENCY_NORMAL;
    default:
        return NOTIFY_URGENCY_LOW;
    }
}

class DesktopNotificationDisplay : public INotificationDisplay {
public:
    Result<> Show(const NotificationChannel& channel, const LocalNotification& notification) override
    {
        if (!notify_is_initted() && !notify_init("club-client")) {
            return Result<>::Fail("the notification library did not start");
        }
        NotifyNotification* shown = notify_notification_new(
            notification.title.c_str(), notification.text.c_str(), notification.smallIcon.c_str());
        notify_notification_set_urgency(shown, UrgencyOf(channel.importance));
        notify_notification_set_category(shown, channel.id.c_str());
        GError* error = nullptr;
        const bool ok = notify_notification_show(shown, &error);
        // Drops this code's own reference on success and failure alike; the error is a separate
        // object and stays readable.
        g_object_unref(shown);
        if (!ok) {
            // Copied into a string because g_error_free releases the original text.
            std::string message = error != nullptr ? error->message : "no notification service answered";
            if (error != nullptr) {
                g_error_free(error);
            }
            return Result<>::Fail(std::move(message));
        }
        return {};
    }
};

} // namespace

std::unique_ptr<INotificationDisplay> MakeDesktopNotificationDisplay()
{
    return std::make_unique<DesktopNotificationDisplay>();
}

} // namespace platform::services
