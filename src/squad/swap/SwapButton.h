#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace platform::gui {
class Button;
class CanvasGroup;
} // namespace platform::gui
namespace platform::tween {
class Sequence;
class Tween;
} // namespace platform::tween

// A two-faced button: each press cross-fades its faces from wherever the fade stands and then
// announces the swap.
class SwapButton : public platform::engine::Component {
public:
    static constexpr float LOCK_TIME = 0.2f;
    // The faces' part names, where the screen leaves the groups empty.
    static constexpr const char* INITIAL_FACE = "Initial";
    static constexpr const char* SWAP_FACE = "Swapped";

    float fadeTime = 0.25f;
    platform::engine::Ref<platform::gui::CanvasGroup> initialStateCanvasGroup;
    platform::engine::Ref<platform::gui::CanvasGroup> swapStateCanvasGroup;
    platform::engine::Ref<platform::gui::Button> button;

    bool Swapped() const { return swapped; }
    void SwapCanvasGroupAlphas();
    void EnsureCanvasAlphas();
    void DisableButton();
    void EnableButton();
    virtual void ThrowSwapEvent() = 0;
    // A canvas group's opacity to `alpha` over `seconds`, for `owner`; nothing without a group.
    static std::shared_ptr<platform::tween::Tween> FadeGroup(platform::engine::Component& owner,
        platform::engine::Ref<platform::gui::CanvasGroup> group, float alpha, float seconds);
    // Whether the press lock may end with the button usable again.
    virtual bool IsUsable() const { return true; }

protected:
    void Awake() override;

    bool swapped = false;

private:
    std::shared_ptr<platform::tween::Sequence> fade;
};
