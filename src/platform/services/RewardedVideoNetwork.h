#pragma once

#include "platform/base/Result.h"
#include "platform/engine/Bind.h"
#include "platform/engine/LifeToken.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::services {

// Local rewarded-video ad network. It keeps one video loaded: a load takes `loadSeconds` of engine
// time and, while the network has videos to serve (fill), ends with the video available; without
// fill it ends with a load failure, and the network waits to be asked again. Showing it
// opens it; the person then watches to the end (rewarded, then closed) or closes it early (closed,
// no reward); the next video starts loading. A show without an available video fails. Every event
// reaches the listeners on the main thread in a later frame, never during the call. The count of
// rewarded views per placement is kept in the data folder, as a network keeps its frequency caps.
// Main thread only.
class RewardedVideoNetwork : public std::enable_shared_from_this<RewardedVideoNetwork> {
public:
    static constexpr std::size_t MAX_PLACEMENTS = 64;
    static constexpr std::size_t MAX_PLACEMENT_NAME = 64;

    enum class Viewer { WATCHES_TO_END, CLOSES_EARLY };

    struct Listener {
        std::function<void()> onOpened;
        std::function<void()> onClosed;
        std::function<void(bool available)> onAvailabilityChanged;
        std::function<void()> onRewarded;
        std::function<void(const std::string& error)> onShowFailed;
        std::function<void(const std::string& error)> onLoadFailed;
    };
    using ListenerId = std::uint64_t;

    // The network of the current user data folder; a new folder gets a new network.
    static std::shared_ptr<RewardedVideoNetwork> ForDataFolder();
    // Rewarded views per placement from a state file's text; unreadable parts are skipped.
    static std::map<std::string, int> ParseState(std::string_view text);

    explicit RewardedVideoNetwork(std::filesystem::path stateFile);
    RewardedVideoNetwork(const RewardedVideoNetwork&) = delete;
    RewardedVideoNetwork& operator=(const RewardedVideoNetwork&) = delete;

    float loadSeconds = 1.0f;
    float videoSeconds = 5.0f;
    // Seconds between the close and the reward of a watched video; a negative value rewards first.
    float rewardAfterCloseSeconds = -1.0f;
    Viewer viewer = Viewer::WATCHES_TO_END;

    // A listener is called only while its owner lives. Starts the first load.
    ListenerId AddListener(engine::Owner owner, Listener listener);
    void RemoveListener(ListenerId id);

    void SetFill(bool hasVideos);
    // Starts a load unless a video is available, loading or showing.
    void LoadRewardedVideo();
    bool IsRewardedVideoAvailable() const { return available; }
    bool IsShowing() const { return showing; }
    void ShowRewardedVideo(const std::string& placementName);
    int RewardedViews(const std::string& placementName) const;

private:
    void Load();
    void SetAvailable(bool value);
    void Announce(const std::function<void(const Listener&)>& call);
    void Reward(const std::string& placementName);
    Result<> Save() const;

    std::filesystem::path stateFile;
    std::map<std::string, int> rewardedViews;
    std::map<ListenerId, Listener> listeners;
    ListenerId nextId = 1;
    bool fill = true;
    bool available = false;
    bool loading = false;
    bool showing = false;
    engine::LifeToken life;
};

} // namespace platform::services
