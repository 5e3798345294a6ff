/*
 * Plays the opening of a mystery box. A click locks the box, fades its neighbours out and runs one
 * tween sequence, whose last step lets the popup be dismissed, throws both rewards and tells the
 * popup controller that they flew. The day, the two reward displays and the neighbours are handed
 * over by SingleRewardController::Awake, so they must be set before a click can have its full
 * effect.
 */
#include "server/dailyrewards/RandomRewardButton.h"

#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"
#include "server/dailyrewards/DailyRewardPopupController.h"
#include "server/dailyrewards/RewardQuantityDisplay.h"
#include "server/dailyrewards/SingleRewardController.h"

using platform::math::Vec2;
using platform::tween::TweenManager;

namespace {

// One tween runs t from 0 to 1 and blends both anchors with it: an anchor going from 0.2 to 0
// stands at 0.1 when t is 0.5. The rectangle is checked again at each step because it may be gone
// before the tween ends.
std::shared_ptr<platform::tween::Tween> Anchors(platform::engine::Owner owner,
    platform::engine::Ref<platform::gui::RectTransform> rect, Vec2 min, Vec2 max, float seconds)
{
    const Vec2 fromMin = rect ? rect->AnchorMin() : Vec2{};
    const Vec2 fromMax = rect ? rect->AnchorMax() : Vec2{};
    return TweenManager::Current().To<float>(
        std::move(owner), [] { return 0.0f; },
        [rect, fromMin, fromMax, min, max](float t) {
            if (!rect) return;
            rect->SetAnchorMin(fromMin + (min - fromMin) * t);
            rect->SetAnchorMax(fromMax + (max - fromMax) * t);
        },
        1.0f, seconds);
}

// Fades from the group's present alpha to 0. Without a group the tween still runs its time but
// changes nothing.
std::shared_ptr<platform::tween::Tween> Fade(
    platform::engine::Owner owner, platform::engine::Ref<platform::gui::CanvasGroup> group, float seconds)
{
    return TweenManager::Current().To<float>(
        std::move(owner), [group] { return group ? group->alpha : 0.0f; },
        [group](float alpha) {
            if (group) group->alpha = alpha;
        },
        0.0f, seconds);
}

} // namespace

// References that were already assigned are kept; the rest are looked up on this object, and the
// text below it.
void RandomRewardButton::Awake()
{
    if (!thisButton) thisButton = GetComponent<platform::gui::Button>();
    if (!thisCanvasGroup) thisCanvasGroup = GetComponent<platform::gui::CanvasGroup>();
    if (!ownRect) ownRect = GetComponent<platform::gui::RectTransform>();
    if (!buttonText) buttonText = GetGameObject().GetComponentInChildren<platform::gui::Label>();
    if (thisButton) thisButton->onClick.AddListener(this, [this] { OnClick(); });
}

void RandomRewardButton::Disable()
{
    if (thisButton) thisButton->SetInteractable(false);
}

// For the boxes that were not chosen. The button is disabled first, so a box can't be opened while
// it is still fading.
void RandomRewardButton::FadeOut()
{
    Disable();
    Fade(this, thisCanvasGroup, FADE_DURATION);
}

void RandomRewardButton::OnClick()
{
    // A box opens once. The flag is set before the sequence is built, so a second click can't
    // throw the rewards again.
    if (opened) return;
    opened = true;
    Disable();
    // The list also holds this box, as the day gives all its boxes the same list; without the
    // comparison the opened box would fade out with the others.
    for (const auto& other : otherButtons) {
        if (other && other.Get() != this) other->FadeOut();
    }
    // The box fills its cell, waits, bursts open and fades while the reward grows in; then the
    // cell may be closed and both rewards fly.
    openSequence = TweenManager::Current().CreateSequence(this);
    // The steps add up to 1.9 seconds before the rewards fly: 0.5 to fill, 0.3 of waiting, 0.5 to
    // burst and fade together, 0.3 for the reward to grow and 0.3 of waiting.
    openSequence->Append(Anchors(this, ownRect, {0, 0}, {1, 1}, 0.5f));
    openSequence->AppendInterval(0.3f);
    openSequence->Append(Fade(this, thisCanvasGroup, 0.5f));
    openSequence->Join(Anchors(this, ownRect, {-0.25f, -0.25f}, {1.25f, 1.25f}, 0.5f));
    const auto reward = randomRewardContainer ? randomRewardContainer->GetComponent<platform::gui::RectTransform>()
                                              : platform::engine::Ref<platform::gui::RectTransform>();
    // SingleRewardController::SetReward has set today's random reward to scale 0, so this grows it
    // from nothing to full size.
    auto grow = TweenManager::Current().To<float>(
        this, [reward] { return reward ? reward->LocalScale().x : 1.0f; },
        [reward](float scale) {
            if (reward) reward->SetLocalScale({scale, scale});
        },
        1.0f, REWARD_SCALE_DURATION);
    grow->SetEase(platform::tween::Ease::OUT_BOUNCE);
    openSequence->Append(grow);
    openSequence->AppendInterval(0.3f);
    openSequence->AppendCallback([this] {
        if (parentController) parentController->EnableDismissing();
        if (randomRewardContainer) randomRewardContainer->ThrowRewardParticles();
        if (knownRewardContainer) knownRewardContainer->ThrowRewardParticles();
        if (auto popup = GetGameObject().GetComponentInParent<DailyRewardPopupController>()) popup->RewardsThrown();
    });
}

// Used for the boxes of a future day: they stay visible but can't be clicked.
void RandomRewardButton::SetAsGreyscale()
{
    Disable();
    if (auto image = GetComponent<platform::gui::Image>()) image->color = Palette::GREYED;
    if (buttonText) buttonText->color = textGreyColor;
}
