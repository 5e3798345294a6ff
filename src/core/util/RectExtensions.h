/*
 * Helpers that change a rectangle transform in place or convert a plain box by a canvas's scale.
 */
#pragma once

#include "platform/math/Rect.h"

namespace platform::gui {
class RectTransform;
}

class RectExtensions {
public:
    // The first argument is overwritten with the second's spec, local rotation and local scale.
    static void CloneFrom(
        platform::gui::RectTransform& thisTransform, const platform::gui::RectTransform& originTransform);
    // Here the first argument is the source.
    static void CloneTo(
        const platform::gui::RectTransform& thisTransform, platform::gui::RectTransform& destinationTransform);
    // Distances from the anchors inward; they are paddings to the parent's edges when the anchors
    // span the parent.
    static void SetPadding(platform::gui::RectTransform& thisTransform, float left, float up, float right, float down);
    // The box with its edges divided by the canvas's local scale.
    static platform::math::Rect ReScaleRect(
        const platform::math::Rect& boxRect, const platform::gui::RectTransform& canvasTransform);
};
