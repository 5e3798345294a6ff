#pragma once

#include "platform/engine/Component.h"

namespace platform::gui {

// Overrides what a layout group learns of this child; a negative value leaves it as measured.
class LayoutElement : public engine::Component {
public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    // The group leaves this child where it is and gives it no room.
    bool ignoreLayout = false;
};

} // namespace platform::gui
