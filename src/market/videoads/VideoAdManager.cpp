/*
 * Runs the rewarded-video cycle: a load picks the placement, a show starts the video, and outcomes
 * go out as events tagged with lastLoadedPlacement. videoAdPlaying is set by the show, cleared
 * when the video is consumed, quit or failed, and blocks loads in between. The reward callback
 * only sets allowRewardForCurrentVideo; the video is counted once it has closed. The count and the
 * day of the last counted video are kept in Preferences, and Initialize decides from them whether
 * the count carries over.
 */
#include "market/videoads/VideoAdManager.h"

#include "core/analytics/AnalyticsConstants.h"
#include "core/analytics/IAnalyticsManager.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/VideoAdEvents.h"
#include "core/locator/Core.h"
#include "core/locator/IConnectivityState.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "market/videoads/RewardedVideoNetworkProvider.h"
#include "market/videoads/VideoAdPlacements.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/Routine.h"
#include "platform/services/RewardedVideoNetwork.h"

#include <algorithm>
#include <chrono>
#include <string>

using PrefKey = Preferences::PrefKey;
using VideoAdPlacements::Placement;

namespace {

// Cuts off the time of day, so 23:59 and 00:01 two minutes later are different days.
std::chrono::local_days Day(DateTime time)
{
    return std::chrono::floor<std::chrono::days>(time);
}

} // namespace

VideoAdManager::~VideoAdManager() = default;

void VideoAdManager::OnSingletonReady()
{
    Core::videoAdManager = this;
    // Must come before Initialize(), which uses the provider unchecked.
    provider
        = std::make_unique<RewardedVideoNetworkProvider>(platform::services::RewardedVideoNetwork::ForDataFolder());
    cachedWait = platform::engine::WaitForSeconds(REWARD_WAIT_SECONDS);
    Initialize();
}

void VideoAdManager::Initialize()
{
    // May precede the handlers because the network provider looks them up at each callback; one
    // that fires before they are set is dropped.
    provider->Initialize();
    provider->onVideoReady = [this] { OnVideoReady(); };
    provider->onVideoLoadFail = [this] { OnVideoLoadFail(); };
    provider->onVideoOpen = [this] { OnVideoOpen(); };
    provider->onVideoClose = [this] { OnVideoClose(); };
    provider->onVideoRewardAccept = [this] { OnVideoRewardAccept(); };
    provider->onVideoViewFail = [this] { OnVideoViewFail(); };

    const DateTime today = platform::device::LocalClock::Now();
    // With the 10th stored, a start on the 11th resets the count and a later start on the 10th
    // keeps it. A clock set back to the 9th keeps it too, as the 10th is not before the 9th. The
    // reset is not saved: until a video is consumed the old date stays, so the next start resets
    // again.
    if (Day(Core::preferences->GetDateTime(PrefKey::LAST_VIDEO_AD_DATE)) < Day(today)) {
        currentVideoAdsConsumed = 0;
        Log::Debug("[Video Ad] Last video was watched another day. Counter reset to 0.");
    } else {
        currentVideoAdsConsumed = Core::preferences->GetInt(PrefKey::VIDEO_ADS_COUNT);
        Log::Debug("[Video Ad] Last video was watched today. Count=" + std::to_string(currentVideoAdsConsumed));
    }
}

bool VideoAdManager::IsVideoAdsLimitReached() const
{
    // Equality counts as reached: with a limit of 5, counts 0 to 4 still allow a video.
    return currentVideoAdsConsumed >= Core::configuration->GetMaxVideoAdsPerSession();
}

bool VideoAdManager::IsVideoAdAvailable() const
{
    return !IsVideoAdsLimitReached() && provider && provider->IsVideoAdAvailable();
}

void VideoAdManager::LoadVideoAd(Placement placement)
{
    const std::string name = VideoAdPlacements::GetPlacementId(placement);
    // Still true during the wait after a close, so a load cannot change lastLoadedPlacement before
    // the current video's outcome is sent.
    if (videoAdPlaying) {
        Log::Debug("[Video Ad] Video for placement '" + name + "' still being reproduced.");
        return;
    }
    // A video that is ready stops only a repeat for the same placement. For another one the load
    // goes on, so listeners get its events under the new placement.
    if (placement == lastLoadedPlacement && provider->IsVideoAdAvailable()) {
        Log::Debug("[Video Ad] Video for placement '" + name + "' already loaded.");
        return;
    }
    // Set before the provider is called, because it may answer with OnVideoReady inside
    // LoadVideoAd and that event carries this placement.
    lastLoadedPlacement = placement;
    Log::Debug("[Video Ad] Requesting rewarded video for placement: " + name);
    Core::events->Trigger(EventSystems::VideoAd::VideoAdStartLoading{placement});
    provider->LoadVideoAd(placement);
}

void VideoAdManager::ShowRewardedVideoAd(Placement videoAdPlacement)
{
    if (IsVideoAdsLimitReached() || !provider->IsVideoAdAvailable()) {
        // A ready video means the limit caused the refusal. With none ready it is reported as a
        // failed view, even when the limit is reached as well. Both are tracked as FAILURE.
        if (provider->IsVideoAdAvailable()) {
            Log::Debug("[Video Ad] Not showing video ad because user already watchad the max ads allowed.");
            Core::events->Trigger(EventSystems::VideoAd::MaxVideosConsumed{lastLoadedPlacement});
        } else {
            OnVideoViewFail();
        }
        if (Core::analiticsManager) {
            Core::analiticsManager->TrackVideoAd(videoAdPlacement, AnalyticsConstants::VideoAdState::FAILURE);
        }
        return;
    }
    Log::Debug("[Video Ad] Trying to show rewarded video ad...");
    // Set before the call, so that a failure reported from inside it can clear the flag; set
    // afterwards, the flag would stay true and block loads.
    videoAdPlaying = true;
    provider->ShowRewardedVideoAd(videoAdPlacement);
}

void VideoAdManager::OnVideoReady()
{
    Log::Debug("[Video Ad] Ready to display.");
    Core::events->Trigger(EventSystems::VideoAd::VideoAdLoaded{lastLoadedPlacement});
}

void VideoAdManager::OnVideoLoadFail()
{
    Log::Debug("[Video Ad] Failed to load.");
    Core::events->Trigger(EventSystems::VideoAd::VideoAdFailedToLoad{lastLoadedPlacement});
}

void VideoAdManager::OnVideoOpen()
{
    Log::Debug("[Video Ad] Opened.");
    if (auto* connectivity = Core::ConnectivityState()) connectivity->SetAppPausedDueToVideoAd();
}

void VideoAdManager::OnVideoRewardAccept()
{
    Log::Debug("[Video Ad] Current Video Ad allowed to grant reward.");
    // Nothing is counted yet: the close does that, which keeps it to one count per video whether
    // this comes before the close or shortly after.
    allowRewardForCurrentVideo = true;
}

void VideoAdManager::OnVideoClose()
{
    Log::Debug("[Video Ad] Closed.");
    // The reward callback may arrive after the close, so a missing permission is not yet taken as
    // a quit.
    if (allowRewardForCurrentVideo)
        OnVideoAdConsumed();
    else
        StartRoutine(WaitForRewardAllow());
}

platform::engine::Routine VideoAdManager::WaitForRewardAllow()
{
    Log::Debug("[Video Ad] Waiting for reward allowing...");
    co_await cachedWait;
    // Read again after the half-second wait, during which OnVideoRewardAccept may have set it.
    if (allowRewardForCurrentVideo) {
        OnVideoAdConsumed();
        co_return;
    }
    Log::Debug("[Video Ad] User closed the video with no reward.");
    // A quit leaves the count and the stored day as they were.
    videoAdPlaying = false;
    Core::events->Trigger(EventSystems::VideoAd::VideoAdQuit{lastLoadedPlacement});
}

void VideoAdManager::OnVideoViewFail()
{
    Log::Debug("[Video Ad] Failed to display.");
    // Also reached straight from ShowRewardedVideoAd when no video is ready. Listeners get the
    // same event as for a failed load and cannot tell the two apart.
    videoAdPlaying = false;
    Core::events->Trigger(EventSystems::VideoAd::VideoAdFailedToLoad{lastLoadedPlacement});
}

void VideoAdManager::OnVideoAdConsumed()
{
    // Flags, count and preferences are settled before the event goes out, so a handler can request
    // the next video at once and sees the new count.
    videoAdPlaying = false;
    allowRewardForCurrentVideo = false;
    ++currentVideoAdsConsumed;
    Core::preferences->SetInt(PrefKey::VIDEO_ADS_COUNT, currentVideoAdsConsumed);
    // The stored day never goes back: a clock turned back and then forward again would otherwise
    // read as a new day and a fresh count.
    const DateTime stored = Core::preferences->GetDateTime(PrefKey::LAST_VIDEO_AD_DATE);
    Core::preferences->SetDateTime(PrefKey::LAST_VIDEO_AD_DATE, std::max(stored, platform::device::LocalClock::Now()));
    Core::events->Trigger(EventSystems::VideoAd::VideoAdCompleted{lastLoadedPlacement});
    Log::Debug("[Video Ad] Consumed: " + std::to_string(currentVideoAdsConsumed));
}
