#pragma once

#include "platform/engine/Component.h"

// One finger at a time for the whole app: a second finger on the pager or a plate is ignored.
class MultiTouchDisabler : public platform::engine::Component {
protected:
    void Start() override;
};
