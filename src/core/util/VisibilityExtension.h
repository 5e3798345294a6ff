#pragma once

#include <memory>

namespace platform::engine {
class GameObject;
class Owner;
} // namespace platform::engine

namespace platform::gui {
class CanvasGroup;
}

namespace platform::tween {
class Tween;
}

// Showing and hiding. Hiding through a canvas group keeps the object active, so its components
// keep running and listening.
class VisibilityExtension {
public:
    static void SetVisible(platform::engine::GameObject& obj, bool visible);
    static void SetVisible(platform::gui::CanvasGroup& group, bool visible);
    // Touches follow at once; the alpha fades over fadeTime seconds of tween time, for `owner`.
    static std::shared_ptr<platform::tween::Tween> SetVisibleWithFade(
        platform::engine::Owner owner, platform::gui::CanvasGroup& group, bool visible, float fadeTime);
};
