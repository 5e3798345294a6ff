#pragma once

#include "platform/engine/Component.h"

// Starts every start-up from a fresh Core. Its scene must create it before its other components,
// which subscribe to the bus of this reset in their own creation steps.
class CoreInitializator : public platform::engine::Component {
protected:
    void Awake() override;
};
