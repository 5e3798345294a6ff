#pragma once

#include "platform/engine/Component.h"

// Keeps an object at its own size when it is moved under another parent.
class AvoidChangeScaleOnParentChange : public platform::engine::Component {
protected:
    void OnTransformParentChanged() override;
};
