#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec2.h"

namespace platform::gui {

// Sizes its own rectangle to what its content asks for: a list grows with its rows, a label
// with its text.
class ContentSizeFitter : public engine::Component {
public:
    enum class Fit { UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE };
    Fit horizontalFit = Fit::UNCONSTRAINED;
    Fit verticalFit = Fit::UNCONSTRAINED;
    // Per axis, when not negative: the size stays within the parent's less this margin (both
    // sides together), however much the content asks; content given less must scroll.
    math::Vec2 parentMargin{-1.0f, -1.0f};

    void Apply();
};

} // namespace platform::gui
