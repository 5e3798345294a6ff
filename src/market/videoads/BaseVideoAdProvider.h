/*
 * Joins a manager to an ad network: calls go down through the virtual methods and answers come
 * back through the handlers. An empty handler must be tested before use, since calling an empty
 * std::function throws.
 */
#pragma once

#include <functional>

namespace VideoAdPlacements {
enum class Placement : int;
}

// A rewarded-video ad network as the manager uses it.
class BaseVideoAdProvider {
public:
    // Virtual because the manager owns its provider through this base.
    virtual ~BaseVideoAdProvider() = default;

    std::function<void()> onVideoReady;
    std::function<void()> onVideoLoadFail;
    std::function<void()> onVideoOpen;
    std::function<void()> onVideoClose;
    std::function<void()> onVideoRewardAccept;
    std::function<void()> onVideoViewFail;

    virtual void Initialize() = 0;
    virtual bool IsVideoAdAvailable() = 0;
    virtual void LoadVideoAd(VideoAdPlacements::Placement placement) = 0;
    virtual void ShowRewardedVideoAd(VideoAdPlacements::Placement placement) = 0;
};
