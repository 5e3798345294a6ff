#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"

namespace platform::gui {
class Canvas;
class RectTransform;
} // namespace platform::gui

// Limits a panel's width on wide screens: centred at `maxWidth` where the parent is wider than
// that and the margins, stretched across it otherwise.
class MaxParentFitter : public platform::engine::Component {
public:
    bool fitHorizontally = true;
    float maxWidth = 0.0f;
    // Left, right.
    platform::math::Vec2 leftRightMargins{};
    // Carried with the vertical settings, which have no effect.
    bool fitVertically = false;
    float maxHeight = 0.0f;
    platform::math::Vec2 topBottomMargins{};
    // A spare rectangle in the canvas, to measure the parent there.
    platform::engine::Ref<platform::gui::RectTransform> dummy;
    platform::engine::Ref<platform::gui::Canvas> containerCanvas;
    platform::engine::Ref<platform::gui::RectTransform> ownRect;
    platform::engine::Ref<platform::gui::RectTransform> parentRect;

    void Fit();

protected:
    void Start() override;
};
