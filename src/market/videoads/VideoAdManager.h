#pragma once

#include "core/locator/SceneSingleton.h"
#include "market/videoads/BaseVideoAdProvider.h"
#include "platform/engine/RoutineWait.h"

#include <memory>

namespace platform::engine {
class Routine;
}
namespace VideoAdPlacements {
enum class Placement : int;
}

// The one rewarded-video service: its provider, the count of videos rewarded on the device's
// calendar day against the configured limit, and the provider's answers as VideoAd events tagged
// with the placement of the last load. The count survives restarts and a clock turned back does
// not reset it.
class VideoAdManager : public SceneSingleton<VideoAdManager> {
public:
    static constexpr float REWARD_WAIT_SECONDS = 0.5f;

    bool IsVideoAdsLimitReached() const;
    bool IsVideoAdAvailable() const;
    void LoadVideoAd(VideoAdPlacements::Placement placement);
    void ShowRewardedVideoAd(VideoAdPlacements::Placement videoAdPlacement);

    int CurrentVideoAdsConsumed() const { return currentVideoAdsConsumed; }
    bool VideoAdPlaying() const { return videoAdPlaying; }

    ~VideoAdManager() override;

protected:
    void OnSingletonReady() override;

private:
    void Initialize();
    void OnVideoReady();
    void OnVideoLoadFail();
    void OnVideoOpen();
    void OnVideoRewardAccept();
    void OnVideoClose();
    void OnVideoViewFail();
    void OnVideoAdConsumed();
    platform::engine::Routine WaitForRewardAllow();

    std::unique_ptr<BaseVideoAdProvider> provider;
    VideoAdPlacements::Placement lastLoadedPlacement{};
    int currentVideoAdsConsumed = 0;
    bool videoAdPlaying = false;
    bool allowRewardForCurrentVideo = false;
    platform::engine::RoutineWait cachedWait{};
};
