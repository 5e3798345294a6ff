/*
 * Keeps one notification channel and a schedule of pending notifications, and hands each to a
 * display once its time has come. The state file is loaded at construction, and each change made
 * through the public methods rewrites it whole. AttachTo puts a frame hook on the application,
 * which calls ShowDue about once a second; ShowDue removes what was shown and saves once per pass.
 * A channel must be registered before Send accepts anything or ShowDue shows anything. Changes
 * apply in memory first, so a failed save is reported without being undone.
 */
#include "platform/services/LocalNotificationScheduler.h"

#include "platform/device/LocalClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/ThreadCheck.h"
#include "platform/json/BoundedParse.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/UserDataFolder.h"
#include "platform/storage/WriteFileAtomically.h"

#include <cerrno>
#include <nlohmann/json.hpp>

namespace platform::services {

namespace {

// One MiB, applied both to reading the file and to parsing its text.
constexpr std::size_t STATE_FILE_CAP = 1 << 20;
// The state nests three containers: the root object, the notification list and one entry. A deeper
// format needs this raised.
constexpr std::size_t STATE_DEPTH = 4;
constexpr std::size_t TEXT_CAP = 4096;

void Warn(std::string_view what, std::string_view why)
{
    std::string message = "[LocalNotifications] ";
    message.append(what).append(": ").append(why);
    platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::WARNING, message);
}

// A text member of at most TEXT_CAP bytes.
std::optional<std::string> TextMember(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    // get_ref looks at the string in place, so an overlong text is refused before it is copied.
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().size() > TEXT_CAP) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

template <typename Integer>
std::optional<Integer> IntegerMember(const nlohmann::json& object, const char* key, Integer low, Integer high)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    // The range is tested at 64 bits before narrowing. An id of 3000000000 is refused, where a
    // plain cast to 32 bits would turn it into another id.
    const auto value = found->get<std::int64_t>();
    if (value < std::int64_t{low} || value > std::int64_t{high}) {
        return std::nullopt;
    }
    return static_cast<Integer>(value);
}

// Strict about type: 0 and 1 are not taken for false and true.
std::optional<bool> BoolMember(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_boolean()) {
        return std::nullopt;
    }
    return found->get<bool>();
}

// The enums are stored as their numbers, so reordering the enumerators would change the meaning of
// files already written. DEFAULT, for example, is stored as 3.
nlohmann::json ChannelToJson(const NotificationChannel& channel)
{
    return {{"id", channel.id}, {"name", channel.name}, {"description", channel.description},
        {"importance", static_cast<int>(channel.importance)}, {"show_badge", channel.showBadge},
        {"enable_lights", channel.enableLights}, {"enable_vibration", channel.enableVibration},
        {"can_bypass_dnd", channel.canBypassDoNotDisturb},
        {"lock_screen_visibility", static_cast<int>(channel.lockScreenVisibility)}};
}

// All nine members are required; one that is missing, mistyped or out of range drops the whole
// channel.
std::optional<NotificationChannel> ChannelFromJson(const nlohmann::json& value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    auto id = TextMember(value, "id");
    auto name = TextMember(value, "name");
    auto description = TextMember(value, "description");
    // HIGH here and PUBLIC below serve as the largest stored values. An enumerator added after
    // either needs its bound moved, or channels using it will not load again.
    const auto importance
        = IntegerMember<int>(value, "importance", 0, static_cast<int>(NotificationChannel::Importance::HIGH));
    const auto visibility = IntegerMember<int>(
        value, "lock_screen_visibility", 0, static_cast<int>(NotificationChannel::LockScreenVisibility::PUBLIC));
    const auto badge = BoolMember(value, "show_badge");
    const auto lights = BoolMember(value, "enable_lights");
    const auto vibration = BoolMember(value, "enable_vibration");
    const auto bypass = BoolMember(value, "can_bypass_dnd");
    if (!id || !name || !description || !importance || !visibility || !badge || !lights || !vibration || !bypass) {
        return std::nullopt;
    }
    // Filled by position, so this must follow the field order of the struct. Swapping two of the
    // neighbouring booleans would still compile.
    return NotificationChannel{std::move(*id), std::move(*name), std::move(*description),
        static_cast<NotificationChannel::Importance>(*importance), *badge, *lights, *vibration, *bypass,
        static_cast<NotificationChannel::LockScreenVisibility>(*visibility)};
}

nlohmann::json NotificationToJson(const LocalNotification& notification)
{
    return {{"id", notification.id}, {"channel", notification.channelId}, {"title", notification.title},
        {"text", notification.text}, {"small_icon", notification.smallIcon}, {"large_icon", notification.largeIcon},
        {"fire_time_ms", notification.fireTime.time_since_epoch().count()}};
}

// Mirrors NotificationToJson: every member it writes is required here, and one bad member loses
// this entry but not the others.
std::optional<LocalNotification> NotificationFromJson(const nlohmann::json& value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto id = IntegerMember<std::int32_t>(value, "id", INT32_MIN, INT32_MAX);
    auto channelId = TextMember(value, "channel");
    auto title = TextMember(value, "title");
    auto text = TextMember(value, "text");
    auto smallIcon = TextMember(value, "small_icon");
    auto largeIcon = TextMember(value, "large_icon");
    // The bounds admit every 64-bit value, so what is tested here is that the member exists and is
    // an integer.
    const auto fireTime = IntegerMember<std::int64_t>(value, "fire_time_ms", INT64_MIN, INT64_MAX);
    if (!id || !channelId || !title || !text || !smallIcon || !largeIcon || !fireTime) {
        return std::nullopt;
    }
    return LocalNotification{*id, std::move(*channelId), std::move(*title), std::move(*text), std::move(*smallIcon),
        std::move(*largeIcon), platform::text::DateTime{platform::text::TimeSpan{*fireTime}}};
}

// One per application: the hook that checks the schedule it was last attached to.
struct DueCheck {
    // Weak, so that the hook does not keep a scheduler alive that its owners have let go.
    std::weak_ptr<LocalNotificationScheduler> scheduler;
    // Zero means that no hook has been added yet; AttachTo relies on this.
    engine::Application::HookId hook = 0;
    double nextCheck = 0.0;
};

} // namespace

// The assertion matters because the two statics have no lock. When the folder changes, only this
// function's share of the old scheduler is dropped; other holders keep it. An application attached
// to the old one has to be attached to the new one by calling AttachTo again.
std::shared_ptr<LocalNotificationScheduler> LocalNotificationScheduler::ForDataFolder()
{
    static std::shared_ptr<LocalNotificationScheduler> instance;
    static std::filesystem::path instanceFolder;
    CLUB_ASSERT_MAIN_THREAD("LocalNotificationScheduler::ForDataFolder");
    const auto folder = platform::storage::UserDataFolder();
    if (!instance || folder != instanceFolder) {
        instance = std::make_shared<LocalNotificationScheduler>(
            folder / "local_notifications.json", MakeDesktopNotificationDisplay());
        instanceFolder = folder;
    }
    return instance;
}

LocalNotificationScheduler::LocalNotificationScheduler(
    std::filesystem::path stateFile, std::unique_ptr<INotificationDisplay> display)
    : stateFile(std::move(stateFile)), display(std::move(display))
{
    Load();
}

// A null display is accepted and makes ShowDue do nothing. Clearing the flag lets the first
// failure of the new display be logged.
void LocalNotificationScheduler::SetDisplay(std::unique_ptr<INotificationDisplay> newDisplay)
{
    CLUB_ASSERT_MAIN_THREAD("LocalNotificationScheduler::SetDisplay");
    display = std::move(newDisplay);
    displayFailureLogged = false;
}

// Forgiving by piece: an unusable root gives an empty state, while a bad channel or entry is left
// out and the rest is kept.
LocalNotificationScheduler::StoredState LocalNotificationScheduler::ParseStoredState(std::string_view text)
{
    StoredState stored;
    const auto state = platform::json::ParseBounded(text, {STATE_DEPTH, STATE_FILE_CAP});
    if (!state || !state->is_object()) {
        Warn("Stored schedule not readable", state ? "not an object" : state.GetError().message);
        return stored;
    }
    // If the channel is refused, the notifications still load and wait until a channel is
    // registered.
    if (const auto found = state->find("channel"); found != state->end()) {
        stored.channel = ChannelFromJson(*found);
    }
    const auto notifications = state->find("notifications");
    if (notifications == state->end() || !notifications->is_array()) {
        return stored;
    }
    for (const auto& entry : *notifications) {
        // Counts the notifications kept, not the entries read, so refused entries and repeated ids
        // use up no room.
        if (stored.pending.size() >= MAX_PENDING) {
            break;
        }
        if (auto notification = NotificationFromJson(entry)) {
            // The last entry with a given id wins. The key is an integer that moving the
            // notification leaves unchanged, so it can be used in the same call.
            stored.pending.insert_or_assign(notification->id, std::move(*notification));
        }
    }
    return stored;
}

// A file that is missing or cannot be read (too large, not a file) leaves the scheduler empty;
// only a missing one is expected.
void LocalNotificationScheduler::Load()
{
    const auto text = platform::storage::ReadWholeFile(stateFile, STATE_FILE_CAP);
    if (!text) {
        // A missing file is the normal first run and stays silent.
        if (text.GetError().code != ENOENT) {
            Warn("Stored schedule not readable, starting empty", text.GetError().message);
        }
        return;
    }
    auto stored = ParseStoredState(*text);
    channel = std::move(stored.channel);
    pending = std::move(stored.pending);
}

// The channel member is left out when there is none, which ParseStoredState reads back as no
// channel. Entries are written in id order because the map is sorted.
Result<> LocalNotificationScheduler::Save() const
{
    nlohmann::json state = nlohmann::json::object();
    if (channel) {
        state["channel"] = ChannelToJson(*channel);
    }
    nlohmann::json notifications = nlohmann::json::array();
    for (const auto& [id, notification] : pending) {
        notifications.push_back(NotificationToJson(notification));
    }
    state["notifications"] = std::move(notifications);
    return platform::storage::WriteFileAtomically(stateFile, state.dump());
}

Result<> LocalNotificationScheduler::RegisterChannel(NotificationChannel newChannel)
{
    CLUB_ASSERT_MAIN_THREAD("LocalNotificationScheduler::RegisterChannel");
    if (newChannel.id.empty()) {
        return Result<>::Fail("a channel needs an id");
    }
    // An identical registration costs no disk write, so callers may repeat it at every start. With
    // no channel yet, the empty optional compares unequal and the code goes on.
    if (channel == newChannel) {
        return {};
    }
    channel = std::move(newChannel);
    return Save();
}

// A failure can come from the checks, with nothing changed, or from Save, with the notification
// already pending in memory. A fire time in the past is accepted and is due at the next check.
Result<> LocalNotificationScheduler::Send(LocalNotification notification)
{
    CLUB_ASSERT_MAIN_THREAD("LocalNotificationScheduler::Send");
    if (!channel || channel->id != notification.channelId) {
        return Result<>::Fail("no channel \"" + notification.channelId + "\" is registered");
    }
    // A full schedule still lets a pending id be replaced, since that does not make it grow.
    if (!pending.contains(notification.id) && pending.size() >= MAX_PENDING) {
        return Result<>::Fail("too many pending notifications");
    }
    pending.insert_or_assign(notification.id, std::move(notification));
    return Save();
}

Result<> LocalNotificationScheduler::Cancel(std::int32_t id)
{
    CLUB_ASSERT_MAIN_THREAD("LocalNotificationScheduler::Cancel");
    // erase returns how many entries went; with 0 the file is already right and is not rewritten.
    if (pending.erase(id) == 0) {
        return {};
    }
    return Save();
}

Result<> LocalNotificationScheduler::CancelAll()
{
    CLUB_ASSERT_MAIN_THREAD("LocalNotificationScheduler::CancelAll");
    if (pending.empty()) {
        return {};
    }
    pending.clear();
    return Save();
}

// Returns copies, so the list stays valid while the schedule changes.
std::vector<LocalNotification> LocalNotificationScheduler::Pending() const
{
    std::vector<LocalNotification> list;
    list.reserve(pending.size());
    for (const auto& [id, notification] : pending) {
        list.push_back(notification);
    }
    return list;
}

void LocalNotificationScheduler::ShowDue()
{
    CLUB_ASSERT_MAIN_THREAD("LocalNotificationScheduler::ShowDue");
    if (!channel || !display) {
        return;
    }
    // Read once, so the whole pass judges every entry against the same moment.
    const auto now = platform::device::LocalClock::Now();
    bool changed = false;
    for (auto it = pending.begin(); it != pending.end();) {
        // A fire time equal to now counts as due.
        if (it->second.fireTime > now) {
            ++it;
            continue;
        }
        // An entry leaves the schedule only after Show has succeeded. After a failure the loop
        // moves on, so one refusal does not hold up the others.
        if (const auto shown = display->Show(*channel, it->second); !shown) {
            if (!displayFailureLogged) {
                displayFailureLogged = true;
                Warn("Notifications cannot be shown, they stay scheduled", shown.GetError().message);
            }
            ++it;
            continue;
        }
        // erase returns the following iterator, so this branch must not advance again.
        it = pending.erase(it);
        changed = true;
    }
    // One save for the whole pass, however many were shown. If it fails, the shown entries are
    // gone from memory but may still be in the file.
    if (changed) {
        if (const auto saved = Save(); !saved) {
            Warn("Could not keep the schedule", saved.GetError().message);
        }
    }
}

// The scheduler must be owned by a shared_ptr, otherwise weak_from_this is empty and the hook
// finds nothing to check. Attaching another scheduler to the same application takes the place of
// the first.
void LocalNotificationScheduler::AttachTo(platform::engine::Application& app)
{
    CLUB_ASSERT_MAIN_THREAD("LocalNotificationScheduler::AttachTo");
    DueCheck& check = app.Attached<DueCheck>();
    check.scheduler = weak_from_this();
    // The existing hook reads the scheduler through the DueCheck, so the assignment above has
    // already redirected it.
    if (check.hook != 0) {
        return;
    }
    DueCheck* raw = &check;
    check.hook = app.AddFrameHook(engine::FramePhase::AFTER_UPDATE, [raw](const engine::Time& time) {
        if (time.UnscaledTime() < raw->nextCheck) {
            return;
        }
        // Counted from this frame and not from the missed time, so a stall causes no burst of
        // checks. After a check at 10.0 the next is due at 11.0; if frames resume at 15.3, one
        // check runs and the next is due at 16.3.
        raw->nextCheck = time.UnscaledTime() + CHECK_INTERVAL_SECONDS;
        if (const auto scheduler = raw->scheduler.lock()) {
            scheduler->ShowDue();
        }
    });
}

} // namespace platform::services
