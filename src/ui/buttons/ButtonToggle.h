#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class Toggle;
}

// Lets the button on its object flip a toggle: its own, or the nearest one above it.
class ButtonToggle : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Toggle> toggleToControl;

protected:
    void Awake() override;
};
