#pragma once

#include "platform/engine/Component.h"

namespace platform::gui {

// Sizes its own rectangle to what its content asks for: a list grows with its rows, a label
// with its text.
class ContentSizeFitter : public engine::Component {
public:
    enum class Fit { UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE };
    Fit horizontalFit = Fit::UNCONSTRAINED;
    Fit verticalFit = Fit::UNCONSTRAINED;

    void Apply();
};

} // namespace platform::gui
