#pragma once

#include "platform/engine/Component.h"

// Lets a control frame itself with the tutorial's focus right after it is created.
class FocusObjectOnCreated : public platform::engine::Component {
public:
    static constexpr float FOCUS_DELAY = 0.15f;

protected:
    void Awake() override;
};
