#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class CanvasGroup;
class Image;
class LayoutElement;
class Toggle;
} // namespace platform::gui
namespace platform::tween {
class Sequence;
}

// One toggle of the bottom menu: selected, it widens, lights up, grows its icon and shows its
// title, and it cannot be tapped again until another page is chosen.
class MenuTweener : public platform::engine::Component {
public:
    static constexpr float DEFAULT_ANIMATION_DURATION = 0.5f;
    static constexpr float DEFAULT_SLECTED_WIDTH = 150.0f;
    static constexpr float DEFAULT_ICON_SCALE = 1.5f;
    static constexpr float NO_ICON_SCALE = 1.0f;

    bool ignoreInitialSelection = false;
    float animationDuration = 0.0f;
    float selectedWidth = 0.0f;
    float maxIconScale = 0.0f;
    // Found as the child "Icon", the first canvas group among the children, the own layout
    // element and toggle, and the child "Title" when empty.
    platform::engine::Ref<platform::gui::Image> icon;
    // Sprite names: index 1 unselected, index 2 selected.
    std::vector<std::string> iconSpriteStates;
    platform::engine::Ref<platform::gui::CanvasGroup> highlightGroup;
    platform::engine::Ref<platform::gui::LayoutElement> layoutElement;
    platform::engine::Ref<platform::gui::Toggle> toggle;
    platform::engine::Ref<platform::engine::GameObject> titleObject;

    void PlayAnimation();
    void InitializeTweens();
    void TweenUpdate();

    float Alpha() const { return alpha; }
    float MinWidth() const { return minWidth; }
    float IconScale() const { return iconScale; }

protected:
    void Awake() override;

private:
    void SetIcon(std::size_t state);

    float alpha = 0.0f;
    float minWidth = 0.0f;
    float iconScale = 1.0f;
    std::shared_ptr<platform::tween::Sequence> checkOnSequence;
    std::shared_ptr<platform::tween::Sequence> checkOffSequence;
};
