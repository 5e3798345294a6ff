/*
 * Declares a component that ties a button to one video placement. Other code picks the placement
 * and joins the listener lists for completion, failure and quitting; inside, six private handlers
 * take one event type each, next to a list of event subscriptions. The event structs are only
 * forward declared, so code that reads their fields needs their full definitions.
 */
#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Listeners.h"

#include <vector>

namespace platform::gui {
class Button;
}
namespace VideoAdPlacements {
// The fixed underlying type makes this a complete type, so the class can hold a Placement by value
// without the enum's own header. The full definition must keep int as well.
enum class Placement : int;
}
namespace EventSystems::VideoAd {
struct VideoAdStartLoading;
struct VideoAdLoaded;
struct VideoAdFailedToLoad;
struct VideoAdCompleted;
struct VideoAdQuit;
struct MaxVideosConsumed;
} // namespace EventSystems::VideoAd
class FetchLoadingAndDismiss;

// The rewarded-video button a feature places with its placement: it hears only its placement's
// video events, shows loading and failures, and raises its completion for the feature's reward.
class VideoAdButton : public platform::engine::Component {
public:
    std::vector<platform::engine::Ref<platform::engine::GameObject>> objectsToBeDeactivatedIfVideoNotAvailable;
    // Value-initialised, so until it is set it holds the placement whose number is 0.
    VideoAdPlacements::Placement videoAdPlacement{};
    platform::gui::Listeners<> OnVideoAdCompleted;
    platform::gui::Listeners<> OnVideoAdFailed;
    platform::gui::Listeners<> OnVideoAdQuitByUser;

    void SetVideoAdPlacement(VideoAdPlacements::Placement placement);
    void PreloadVideoAd();
    void UpdateState(bool loading);
    void SetVisibility(bool visible);
    void OnVideoAdButtonClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool BelowLimit() const;
    bool Mine(VideoAdPlacements::Placement placement) const;
    void OnStartLoading(const EventSystems::VideoAd::VideoAdStartLoading& event);
    void OnLoaded(const EventSystems::VideoAd::VideoAdLoaded& event);
    void OnFailedToLoad(const EventSystems::VideoAd::VideoAdFailedToLoad& event);
    void OnCompleted(const EventSystems::VideoAd::VideoAdCompleted& event);
    void OnQuit(const EventSystems::VideoAd::VideoAdQuit& event);
    void OnMaxVideos(const EventSystems::VideoAd::MaxVideosConsumed& event);

    platform::engine::Ref<platform::gui::Button> button;
    platform::engine::Ref<FetchLoadingAndDismiss> fetchLoadingAndDismiss;
    std::vector<EventSystems::Subscription> subscriptions;
};
