#pragma once

#include "platform/base/Result.h"
#include "platform/text/DateTime.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {
class Application;
}

namespace platform::services {

struct NotificationChannel {
    enum class Importance { NONE, MIN, LOW, DEFAULT, HIGH };
    enum class LockScreenVisibility { SECRET, PRIVATE, PUBLIC };

    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::DEFAULT;
    bool showBadge = true;
    bool enableLights = true;
    bool enableVibration = true;
    bool canBypassDoNotDisturb = false;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::PRIVATE;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

struct LocalNotification {
    std::int32_t id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // Device local time.
    platform::text::DateTime fireTime{};

    friend bool operator==(const LocalNotification&, const LocalNotification&) = default;
};

// Where a due notification is shown. The desktop's is libnotify; tests put in their own.
class INotificationDisplay {
public:
    virtual ~INotificationDisplay() = default;
    virtual Result<> Show(const NotificationChannel& channel, const LocalNotification& notification) = 0;
};

// A display on the desktop's notification service over D-Bus.
std::unique_ptr<INotificationDisplay> MakeDesktopNotificationDisplay();

// Local-notification provider with one channel. The channel and the pending notifications are kept
// in the data folder (replaced whole at every change), so a schedule survives a restart. While the
// client runs, a notification whose fire time has come on the device clock is handed to the display
// and leaves the schedule; one the display could not show stays pending and is offered again at
// the next check, and the first such failure is logged, not every one. Main thread only.
class LocalNotificationScheduler : public std::enable_shared_from_this<LocalNotificationScheduler> {
public:
    // More than any client keeps pending; a stored file holding more is read up to this many.
    static constexpr std::size_t MAX_PENDING = 256;
    static constexpr double CHECK_INTERVAL_SECONDS = 1.0;

    // The scheduler of the current user data folder, with the desktop display; a new folder gets
    // a new scheduler.
    static std::shared_ptr<LocalNotificationScheduler> ForDataFolder();

    LocalNotificationScheduler(std::filesystem::path stateFile, std::unique_ptr<INotificationDisplay> display);
    LocalNotificationScheduler(const LocalNotificationScheduler&) = delete;
    LocalNotificationScheduler& operator=(const LocalNotificationScheduler&) = delete;

    void SetDisplay(std::unique_ptr<INotificationDisplay> display);

    // Registering again replaces the channel's settings.
    Result<> RegisterChannel(NotificationChannel channel);
    // Fails for a channel that is not registered. A notification sent under an id already pending
    // replaces it.
    Result<> Send(LocalNotification notification);
    // Cancelling an id that is not pending succeeds.
    Result<> Cancel(std::int32_t id);
    Result<> CancelAll();

    struct StoredState {
        std::optional<NotificationChannel> channel;
        std::map<std::int32_t, LocalNotification> pending;
    };
    // The state file's text, hostile: anything not of its form is left out, at most MAX_PENDING
    // notifications are taken.
    static StoredState ParseStoredState(std::string_view text);

    // The schedule, by id.
    std::vector<LocalNotification> Pending() const;
    const std::optional<NotificationChannel>& Channel() const { return channel; }

    // Shows every pending notification due at the device's local now.
    void ShowDue();
    // Checks for due notifications every CHECK_INTERVAL_SECONDS of the application's unscaled
    // time, for as long as both live. Attaching twice to one application checks once.
    void AttachTo(platform::engine::Application& app);

private:
    Result<> Save() const;
    void Load();

    std::filesystem::path stateFile;
    std::unique_ptr<INotificationDisplay> display;
    std::optional<NotificationChannel> channel;
    std::map<std::int32_t, LocalNotification> pending;
    bool displayFailureLogged = false;
};

} // namespace platform::services
