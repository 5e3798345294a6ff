/*
 * Drives a button that offers a rewarded video for one placement. Enabling it subscribes to the
 * video ad events and may preload a video; a click asks the manager to show one, and the outcome
 * comes back as an event, not as a return value. The handlers ignore other placements, update the
 * loading state and, once a video has ended or failed, invoke the matching callback for listeners.
 * Disabling drops the subscriptions.
 */
#include "server/videoads/VideoAdButton.h"

#include "core/analytics/AnalyticsConstants.h"
#include "core/analytics/IAnalyticsManager.h"
#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/VideoAdEvents.h"
#include "core/locator/Core.h"
#include "core/locator/IToastMessages.h"
#include "core/settings/TutorialProgress.h"
#include "market/videoads/VideoAdManager.h"
#include "market/videoads/VideoAdPlacements.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "ui/loading/FetchLoadingAndDismiss.h"

using VideoAdPlacements::Placement;
namespace VideoAd = EventSystems::VideoAd;

namespace {

void Track(Placement placement, AnalyticsConstants::VideoAdState state)
{
    if (Core::analiticsManager) Core::analiticsManager->TrackVideoAd(placement, state);
}

void Toast(const char* key)
{
    if (auto* toast = Core::ToastMessages()) toast->ShowToast(key);
}

} // namespace

void VideoAdButton::Awake()
{
    button = GetComponent<platform::gui::Button>();
    fetchLoadingAndDismiss = GetGameObject().GetComponentInChildren<FetchLoadingAndDismiss>(true);
    if (button) button->onClick.AddListener(this, [this] { OnVideoAdButtonClick(); });
    SetVisibility(BelowLimit());
}

// A missing manager counts as a reached limit, so the button is then hidden at Awake and preloads
// nothing. A true result also means the manager exists, which PreloadVideoAd relies on.
bool VideoAdButton::BelowLimit() const
{
    return Core::videoAdManager && !Core::videoAdManager->IsVideoAdsLimitReached();
}

bool VideoAdButton::Mine(Placement placement) const
{
    return placement == videoAdPlacement;
}

void VideoAdButton::OnEnable()
{
    // Clearing first keeps a second enabling from doubling the handlers. The preload comes last,
    // so that events it raises find them in place.
    subscriptions.clear();
    subscriptions.push_back(Core::events->Subscribe(EventSystems::Callback<&VideoAdButton::OnStartLoading>(this)));
    subscriptions.push_back(Core::events->Subscribe(EventSystems::Callback<&VideoAdButton::OnLoaded>(this)));
    subscriptions.push_back(Core::events->Subscribe(EventSystems::Callback<&VideoAdButton::OnFailedToLoad>(this)));
    subscriptions.push_back(Core::events->Subscribe(EventSystems::Callback<&VideoAdButton::OnCompleted>(this)));
    subscriptions.push_back(Core::events->Subscribe(EventSystems::Callback<&VideoAdButton::OnQuit>(this)));
    subscriptions.push_back(Core::events->Subscribe(EventSystems::Callback<&VideoAdButton::OnMaxVideos>(this)));
    if (TutorialProgress::IsTutorialFinished() && videoAdPlacement != Placement::None) PreloadVideoAd();
}

void VideoAdButton::OnStartLoading(const VideoAd::VideoAdStartLoading& event)
{
    if (!Mine(event.placement)) return;
    SetVisibility(true);
    UpdateState(true);
}

void VideoAdButton::OnLoaded(const VideoAd::VideoAdLoaded& event)
{
    if (Mine(event.placement)) UpdateState(false);
}

void VideoAdButton::OnFailedToLoad(const VideoAd::VideoAdFailedToLoad& event)
{
    if (!Mine(event.placement)) return;
    UpdateState(false);
    Toast("video_ad_not_found");
    // UpdateState may have made the button visible just before, so hiding has to come after it.
    SetVisibility(false);
    OnVideoAdFailed.Invoke();
}

void VideoAdButton::OnCompleted(const VideoAd::VideoAdCompleted& event)
{
    if (!Mine(event.placement)) return;
    UpdateState(false);
    Track(event.placement, AnalyticsConstants::VideoAdState::VIDEO_VIEWED);
    OnVideoAdCompleted.Invoke();
    // The next video is requested after the listeners have run; if this one used up the limit,
    // PreloadVideoAd does nothing.
    PreloadVideoAd();
}

void VideoAdButton::OnQuit(const VideoAd::VideoAdQuit& event)
{
    if (!Mine(event.placement)) return;
    UpdateState(false);
    Track(event.placement, AnalyticsConstants::VideoAdState::VIDEO_CANCELED);
    OnVideoAdQuitByUser.Invoke();
    PreloadVideoAd();
}

void VideoAdButton::OnMaxVideos(const VideoAd::MaxVideosConsumed& event)
{
    if (!Mine(event.placement)) return;
    UpdateState(false);
    Toast("max_video_ads_reached");
    OnVideoAdFailed.Invoke();
}

void VideoAdButton::OnDisable()
{
    subscriptions.clear();
}

void VideoAdButton::SetVideoAdPlacement(Placement placement)
{
    // None is ignored, so an earlier placement stays in force.
    if (placement == Placement::None) return;
    videoAdPlacement = placement;
    PreloadVideoAd();
}

void VideoAdButton::PreloadVideoAd()
{
    if (videoAdPlacement != Placement::None && BelowLimit()) Core::videoAdManager->LoadVideoAd(videoAdPlacement);
}

void VideoAdButton::SetVisibility(bool visible)
{
    for (const auto& object : objectsToBeDeactivatedIfVideoNotAvailable) {
        if (object) object->SetActive(visible);
    }
    // This switches the object the component itself sits on, so hiding also leads to OnDisable.
    GetGameObject().SetActive(visible);
}

void VideoAdButton::UpdateState(bool loading)
{
    if (button) button->SetInteractable(!loading);
    if (fetchLoadingAndDismiss) {
        if (loading)
            fetchLoadingAndDismiss->ShowLoading();
        else
            fetchLoadingAndDismiss->HideLoadingWithAnimation();
    }
    // This step can show the button but not hide it: once the limit is reached, visibility stays
    // as it was.
    if (BelowLimit()) SetVisibility(true);
}

void VideoAdButton::OnVideoAdButtonClick()
{
    VideoAdManager* manager = Core::videoAdManager.Get();
    // Below the limit and with a video ready.
    if (!manager || !manager->IsVideoAdAvailable()) return;
    // The loading state goes on before the show request and blocks a second click; the completed,
    // quit, failed or limit event for this placement takes it off again.
    UpdateState(true);
    manager->ShowRewardedVideoAd(videoAdPlacement);
}
