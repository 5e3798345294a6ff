/*
 * Component of one day's cell, which joins the reward data to the displays and boxes below it and
 * to the popup above it.
 */
#pragma once

#include "core/text/LocalizationKey.h"
#include "market/dailyrewards/DailyRewardModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"
#include "platform/render/Color.h"

#include <vector>

namespace platform::gui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace platform::gui
class PopupBehaviour;
class RandomRewardButton;
class RewardQuantityDisplay;

// One day of the daily rewards popup: its number, its known and random reward, and for today the
// mystery boxes. Shown as today, past or future, in that order of precedence.
class SingleRewardController : public platform::engine::Component {
public:
    // A duration in seconds despite its name, so a larger value makes the entry slower.
    static constexpr float ANIMATIONS_SPEED = 0.6f;
    static constexpr float ENTRY_DELAY = 0.1f;

    // References left empty are looked up in Awake, from this one down to randomButtons.
    platform::engine::Ref<PopupBehaviour> popupBehaviour;
    platform::engine::Ref<platform::gui::Button> dismissButton;
    platform::engine::Ref<platform::gui::Image> containerImage;
    platform::engine::Ref<platform::gui::Label> day;
    platform::engine::Ref<RewardQuantityDisplay> kwownRewardDisplay;
    platform::engine::Ref<RewardQuantityDisplay> randomRewardDisplay;
    std::vector<platform::engine::Ref<RandomRewardButton>> randomButtons;
    // Tints the container when the day is today; for other days the container keeps its colour.
    platform::render::Color currentRewardBackgroundColor{};
    LocalizationKey dayEnumerationKey;

    // Stores a copy of the model and restyles the cell. It uses the displays and boxes, so it
    // should run after Awake has found them.
    void SetReward(const DailyRewardModel& dailyReward);
    void SetDayNumber(int dayNumber);
    void EnableDismissing();

    bool PastReward() const { return pastReward; }
    bool CurrentReward() const { return currentReward; }

protected:
    void Awake() override;

private:
    DailyRewardModel reward;
    // Both flags are false for a future day, and also before SetReward has run.
    bool pastReward = false;
    bool currentReward = false;
    platform::engine::Ref<platform::gui::RectTransform> ownRect;
    // The cell's place as laid out by the template, read in Awake before the entry animation moves
    // it.
    platform::math::Vec2 finalAnchorMin;
    platform::math::Vec2 finalAnchorMax;
};
