#pragma once

#include "platform/engine/Component.h"

namespace platform::gui {

// Cuts its children to its rectangle, for drawing and for the pointer alike.
class Mask : public engine::Component {
public:
    bool showMaskGraphic = true;
};

} // namespace platform::gui
