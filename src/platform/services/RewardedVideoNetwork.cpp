/*
 * Runs a simulated ad cycle on three flags, loading, available and showing, with timers moving it
 * from one stage to the next. Load ends in an available video or a failure; ShowRewardedVideo uses
 * that video up, and when its timer ends the close is announced and Load starts again. Flags
 * change at once, while listeners hear of each change through Announce, in a later frame. Reward
 * is the one step that touches the disk after construction: it raises a placement's count and
 * saves the whole table.
 */
#include "platform/services/RewardedVideoNetwork.h"

#include "platform/engine/MainThread.h"
#include "platform/engine/ThreadCheck.h"
#include "platform/json/BoundedParse.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/UserDataFolder.h"
#include "platform/storage/WriteFileAtomically.h"
#include "platform/tween/TweenManager.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace platform::services {

namespace {

// A full table of 64 plain names of 64 bytes, each with quotes, colon, comma and a seven-digit
// count, takes about 64 * 75 = 4800 bytes, so it fits unless many characters need escaping.
constexpr std::size_t STATE_FILE_CAP = 16384;

} // namespace

std::shared_ptr<RewardedVideoNetwork> RewardedVideoNetwork::ForDataFolder()
{
    static std::shared_ptr<RewardedVideoNetwork> instance;
    static std::filesystem::path instanceFolder;
    CLUB_ASSERT_MAIN_THREAD("RewardedVideoNetwork::ForDataFolder");
    const auto folder = platform::storage::UserDataFolder();
    // Replacing the instance does not end the old one for callers that still hold it: it keeps its
    // own file, flags and listeners.
    if (!instance || folder != instanceFolder) {
        instance = std::make_shared<RewardedVideoNetwork>(folder / "rewarded_video.json");
        instanceFolder = folder;
    }
    return instance;
}

std::map<std::string, int> RewardedVideoNetwork::ParseState(std::string_view text)
{
    std::map<std::string, int> views;
    const auto state = platform::json::ParseBounded(text, {4, STATE_FILE_CAP});
    if (!state || !state->is_object()) return views;
    const auto placements = state->find("rewarded_views");
    if (placements == state->end() || !placements->is_object()) return views;
    for (const auto& [name, count] : placements->items()) {
        if (views.size() >= MAX_PLACEMENTS) break;
        if (name.size() > MAX_PLACEMENT_NAME || !count.is_number_integer()) continue;
        const auto value = count.get<std::int64_t>();
        // The range check comes before the narrowing to int. A count of 1'000'001 or -1 drops that
        // placement, and RewardedViews then answers 0 for it.
        if (value >= 0 && value <= 1'000'000) views[name] = int(value);
    }
    return views;
}

RewardedVideoNetwork::RewardedVideoNetwork(std::filesystem::path stateFile) : stateFile(std::move(stateFile))
{
    // The parameter has been moved from by now, so the path must be read from the member.
    if (const auto text = platform::storage::ReadWholeFile(this->stateFile, STATE_FILE_CAP)) {
        rewardedViews = ParseState(*text);
    }
}

RewardedVideoNetwork::ListenerId RewardedVideoNetwork::AddListener(engine::Owner owner, Listener listener)
{
    CLUB_ASSERT_MAIN_THREAD("RewardedVideoNetwork::AddListener");
    // Empty callbacks stay empty: wrapping one would make it look set, and the checks before each
    // call would no longer skip it.
    auto bind = [&owner](auto& callback) {
        if (callback) callback = engine::BindToOwner(owner, std::move(callback));
    };
    bind(listener.onOpened);
    bind(listener.onClosed);
    bind(listener.onAvailabilityChanged);
    bind(listener.onRewarded);
    bind(listener.onShowFailed);
    bind(listener.onLoadFailed);
    const ListenerId id = nextId++;
    listeners.emplace(id, std::move(listener));
    // The listener is already in the map, so it hears how this load ends. If a video is available
    // already, no event tells it so; it has to ask IsRewardedVideoAvailable.
    if (!available) Load();
    return id;
}

void RewardedVideoNetwork::RemoveListener(ListenerId id)
{
    listeners.erase(id);
}

// Turning fill off withdraws a loaded video but does not stop a running load. That load reads fill
// when its timer ends, so fill turned on again before then still yields a video.
void RewardedVideoNetwork::SetFill(bool hasVideos)
{
    fill = hasVideos;
    if (!fill)
        SetAvailable(false);
    else if (!available)
        Load();
}

void RewardedVideoNetwork::LoadRewardedVideo()
{
    CLUB_ASSERT_MAIN_THREAD("RewardedVideoNetwork::LoadRewardedVideo");
    Load();
}

void RewardedVideoNetwork::Load()
{
    // One load timer runs at a time because of this check; repeated requests during a load are
    // absorbed without an event.
    if (loading || showing || available) return;
    loading = true;
    platform::tween::TweenManager::Current().DelayedCall(life, loadSeconds, [this] {
        loading = false;
        if (showing) return;
        if (fill) {
            SetAvailable(true);
            return;
        }
        Announce([](const Listener& l) {
            if (l.onLoadFailed) l.onLoadFailed("no fill");
        });
    });
}

void RewardedVideoNetwork::SetAvailable(bool value)
{
    if (available == value) return;
    available = value;
    Announce([value](const Listener& l) {
        if (l.onAvailabilityChanged) l.onAvailabilityChanged(value);
    });
}

// Listeners added after this call miss the event, and removing one does not take it out of an
// event already queued. The call is captured by copy because the caller's temporary is gone when
// the step runs.
void RewardedVideoNetwork::Announce(const std::function<void(const Listener&)>& call)
{
    // A copy of the listeners of the moment, heard in a later frame.
    std::vector<Listener> heard;
    for (const auto& [id, listener] : listeners) heard.push_back(listener);
    engine::MainThread::Post(life, [heard = std::move(heard), call] {
        for (const Listener& l : heard) call(l);
    });
}

void RewardedVideoNetwork::ShowRewardedVideo(const std::string& placementName)
{
    CLUB_ASSERT_MAIN_THREAD("RewardedVideoNetwork::ShowRewardedVideo");
    if (!available || showing) {
        Announce([](const Listener& l) {
            if (l.onShowFailed) l.onShowFailed("no video available");
        });
        return;
    }
    // Clearing the flag here makes a second show in the same frame fail, and listeners hear of the
    // lost availability before the opening.
    SetAvailable(false);
    showing = true;
    Announce([](const Listener& l) {
        if (l.onOpened) l.onOpened();
    });
    // The viewer's behaviour is fixed at the opening, while rewardAfterCloseSeconds is read when
    // the video ends.
    const bool watched = viewer == Viewer::WATCHES_TO_END;
    platform::tween::TweenManager::Current().DelayedCall(life, videoSeconds, [this, watched, placementName] {
        if (watched && rewardAfterCloseSeconds < 0) Reward(placementName);
        // Must be cleared before the Load below, which returns at once while a video is showing.
        showing = false;
        Announce([](const Listener& l) {
            if (l.onClosed) l.onClosed();
        });
        // With videoSeconds 5, loadSeconds 1 and a delay of 2, the close is announced at 5 s, the
        // next video is available at 6 s and the reward comes at 7 s.
        if (watched && rewardAfterCloseSeconds >= 0) {
            platform::tween::TweenManager::Current().DelayedCall(
                life, rewardAfterCloseSeconds, [this, placementName] { Reward(placementName); });
        }
        Load();
    });
}

void RewardedVideoNetwork::Reward(const std::string& placementName)
{
    // The limits match those of ParseState. A name that is too long, or a 65th placement, is not
    // counted, but its reward is still announced; placements already in the table go on counting.
    if (placementName.size() <= MAX_PLACEMENT_NAME
        && (rewardedViews.size() < MAX_PLACEMENTS || rewardedViews.contains(placementName))) {
        ++rewardedViews[placementName];
        if (const auto saved = Save(); !saved) {
            platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::WARNING,
                "[Rewarded Video] Cannot keep the view count: " + saved.GetError().message);
        }
    }
    Announce([](const Listener& l) {
        if (l.onRewarded) l.onRewarded();
    });
}

int RewardedVideoNetwork::RewardedViews(const std::string& placementName) const
{
    const auto found = rewardedViews.find(placementName);
    return found == rewardedViews.end() ? 0 : found->second;
}

Result<> RewardedVideoNetwork::Save() const
{
    // ParseState reads this layout back, so the key and the shape must change in both places
    // together.
    nlohmann::json views = nlohmann::json::object();
    for (const auto& [name, count] : rewardedViews) views[name] = count;
    return platform::storage::WriteFileAtomically(stateFile, nlohmann::json{{"rewarded_views", views}}.dump());
}

} // namespace platform::services
