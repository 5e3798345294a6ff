/*
 * Component of one box in a group where a single one is opened. It holds the group, both reward
 * displays and the owning day, so that one click can settle the whole cell.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

#include <memory>
#include <vector>

namespace platform::gui {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
} // namespace platform::gui
namespace platform::tween {
class Sequence;
}
class RewardQuantityDisplay;
class SingleRewardController;

// A mystery box of today's cell: opened, it reveals the random reward and both of today's
// rewards fly to the top bar.
class RandomRewardButton : public platform::engine::Component {
public:
    // Seconds an unchosen box takes to fade out.
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float REWARD_SCALE_DURATION = 0.3f;

    // This and the two reward containers are set by the day's Awake, not looked up by the box.
    platform::engine::Ref<SingleRewardController> parentController;
    platform::engine::Ref<platform::gui::Button> thisButton;
    platform::engine::Ref<platform::gui::CanvasGroup> thisCanvasGroup;
    platform::engine::Ref<platform::gui::Label> buttonText;
    platform::render::Color textGreyColor{};
    platform::engine::Ref<RewardQuantityDisplay> knownRewardContainer;
    platform::engine::Ref<RewardQuantityDisplay> randomRewardContainer;
    // All boxes of the day, this one included.
    std::vector<platform::engine::Ref<RandomRewardButton>> otherButtons;
    platform::engine::Ref<platform::gui::RectTransform> ownRect;

    void OnClick();
    void SetAsGreyscale();
    bool Opened() const { return opened; }

protected:
    void Awake() override;

private:
    void Disable();
    void FadeOut();

    std::shared_ptr<platform::tween::Sequence> openSequence;
    // Set by the first click and not cleared afterwards; boxes that merely faded out keep it
    // false.
    bool opened = false;
};
