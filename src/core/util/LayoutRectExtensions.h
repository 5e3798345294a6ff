#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace platform::gui {
class RectTransform;
}

// Rectangle geometry between a widget, its canvas and the screen.
class LayoutRectExtensions {
public:
    // The rectangle's size times its world scale.
    static platform::math::Vec2 GetUnscaledMeasures(const platform::gui::RectTransform& rectTransform);
    // Lays `dummy` over `transform` (same pivot, size and position) and returns its rectangle in
    // the space of dummy's parent: at dummy's lower offset, with dummy's size.
    static platform::math::Rect ToCanvasSpace(
        const platform::gui::RectTransform& transform, platform::gui::RectTransform& dummy);
    static platform::math::Vec2 GetCenterInWorldPosition(const platform::gui::RectTransform& thisTransform);
    // World space is screen pixels: the lower-left corner with the rectangle's own size.
    static platform::math::Rect ToScreenSpace(const platform::gui::RectTransform& transform);
};
