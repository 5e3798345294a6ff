/*
 * Drives one day's cell. Awake finds the cell's parts, links its boxes to the reward displays and
 * to each other, and starts the slide into place. SetReward then compares the reward's day with
 * the current date and dresses the cell as today, past or future. When a box of today's cell has
 * finished opening, it calls back into EnableDismissing, which unlocks the popup.
 */
#include "server/dailyrewards/SingleRewardController.h"

#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "core/time/DateUtils.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "platform/text/CompositeFormat.h"
#include "platform/tween/TweenManager.h"
#include "server/dailyrewards/DailyRewardTemplates.h"
#include "server/dailyrewards/RandomRewardButton.h"
#include "server/dailyrewards/RewardQuantityDisplay.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

namespace ui = platform::gui::ui;

using platform::math::Vec2;

void SingleRewardController::Awake()
{
    ownRect = GetComponent<platform::gui::RectTransform>();
    using Names = DailyRewardTemplates;
    const auto& self = GetGameObject();
    if (!popupBehaviour) popupBehaviour = self.GetComponentInParent<PopupBehaviour>();
    // The close button belongs to the popup and not to this cell, so it is searched for from the
    // popup's object.
    if (!dismissButton && popupBehaviour) {
        dismissButton = ui::Part<platform::gui::Button>(popupBehaviour->GetGameObject(), PopupTemplates::CLOSE);
    }
    if (!containerImage) containerImage = ui::Part<platform::gui::Image>(self, Names::CONTAINER);
    if (!day) day = ui::Part<platform::gui::Label>(self, Names::DAY_LABEL);
    if (!kwownRewardDisplay) kwownRewardDisplay = ui::Part<RewardQuantityDisplay>(self, Names::KNOWN);
    if (!randomRewardDisplay) randomRewardDisplay = ui::Part<RewardQuantityDisplay>(self, Names::RANDOM);
    if (randomButtons.empty()) {
        if (const auto boxes = self.Find(Names::BOXES))
            randomButtons = boxes->GetComponentsInChildren<RandomRewardButton>(true);
    }
    // The reward displays must be found before this loop, as each box gets its own copy of the two
    // references.
    for (const auto& box : randomButtons) {
        if (!box) continue;
        box->parentController = platform::engine::Ref<SingleRewardController>(this);
        box->knownRewardContainer = kwownRewardDisplay;
        box->randomRewardContainer = randomRewardDisplay;
        box->otherButtons = randomButtons;
    }
    if (!ownRect) return;
    // The final place is read before the anchors are overwritten below. The start has the same
    // height as the end, so the cell slides without being resized: a cell spanning y 0 to 1/7
    // starts at 6/7 to 1, while the topmost cell starts where it ends.
    finalAnchorMin = ownRect->AnchorMin();
    finalAnchorMax = ownRect->AnchorMax();
    // Enters from the top of the list to its place.
    const Vec2 startMin{0, 1 - (finalAnchorMax.y - finalAnchorMin.y)};
    const Vec2 startMax{1, 1};
    // Moved to the start at once, since the tween waits for ENTRY_DELAY; otherwise the cell would
    // show in its final place and then jump.
    ownRect->SetAnchorMin(startMin);
    ownRect->SetAnchorMax(startMax);
    auto rect = ownRect;
    const Vec2 endMin = finalAnchorMin;
    const Vec2 endMax = finalAnchorMax;
    platform::tween::TweenManager::Current()
        .To<float>(
            this, [] { return 0.0f; },
            [rect, startMin, startMax, endMin, endMax](float t) {
                if (!rect) return;
                rect->SetAnchorMin(startMin + (endMin - startMin) * t);
                rect->SetAnchorMax(startMax + (endMax - startMax) * t);
            },
            1.0f, ANIMATIONS_SPEED)
        ->SetDelay(ENTRY_DELAY);
}

// The localized text is a format that receives the number: "Day {0}" with 3 would give "Day 3".
void SingleRewardController::SetDayNumber(int dayNumber)
{
    if (!day) return;
    const std::string format = LocalizedText::Get(dayEnumerationKey.key, "");
    day->SetText(
        platform::text::CompositeFormat::Format(platform::device::DeviceCulture::Current(), format, dayNumber));
}

void SingleRewardController::SetReward(const DailyRewardModel& dailyReward)
{
    reward = dailyReward;
    // Without dateUtils both flags are false, and the day is shown as a future one.
    pastReward = Core::dateUtils && Core::dateUtils->IsAPastDay(reward.RewardDay);
    currentReward = Core::dateUtils && Core::dateUtils->IsToday(reward.RewardDay);
    // Scale 0 hides the random reward while its object stays active, so a box can later grow it
    // back to 1.
    auto scaleRandom = [this](float scale) {
        if (!randomRewardDisplay) return;
        if (auto rect = randomRewardDisplay->GetComponent<platform::gui::RectTransform>())
            rect->SetLocalScale({scale, scale});
    };
    const bool future = !currentReward && !pastReward;
    if (kwownRewardDisplay) kwownRewardDisplay->SetReward(reward.KnownReward, reward.KnownRewardAmmount, future);
    if (randomRewardDisplay) randomRewardDisplay->SetReward(reward.RandomReward, reward.RandomRewardAmmount, future);
    // Today's random reward stays hidden until a box is opened.
    if (currentReward) {
        if (containerImage) containerImage->color = currentRewardBackgroundColor;
        scaleRandom(0);
    } else if (pastReward) {
        // A past day has nothing left to open: its random reward is shown in full and the boxes
        // are removed from view.
        scaleRandom(1);
        for (const auto& box : randomButtons) {
            if (box) box->GetGameObject().SetActive(false);
        }
    } else {
        // A future day keeps its random reward hidden behind grey boxes that can't be clicked.
        scaleRandom(0);
        for (const auto& box : randomButtons) {
            if (box) box->SetAsGreyscale();
        }
    }
}

// Called at the end of a box's opening sequence, just before the rewards are thrown.
void SingleRewardController::EnableDismissing()
{
    if (popupBehaviour) popupBehaviour->SetCancelable(true);
    if (dismissButton) dismissButton->GetGameObject().SetActive(true);
}
