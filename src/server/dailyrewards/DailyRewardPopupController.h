#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform::gui {
class RectTransform;
}
class DailyRewardModel;
class SingleRewardController;

// The daily rewards popup: the week's days, today marked, and the bar up to today. Today's
// rewards are taken off the top bar when it opens and fly back in when a box is opened; a popup
// that goes before they flew gives the counters back their balances.
class DailyRewardPopupController : public platform::engine::Component {
public:
    static constexpr int DAYS = 7;
    static constexpr float BAR_DELAY = 1.0f;

    platform::engine::Ref<platform::gui::RectTransform> barFill;
    float barAnimationDuration = 1.0f;
    std::vector<platform::engine::Ref<SingleRewardController>> rewardControllers;

    void SetRewards();
    void TrackRewardsAnalitycs(const DailyRewardModel& reward);
    // Today's rewards were thrown to the top bar.
    void RewardsThrown() { rewardsPending = false; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool rewardsPending = false;
};
