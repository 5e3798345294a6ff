#pragma once

#include "platform/engine/Component.h"

// What the openers of the screens outside the main pager share: when their screen opens, the
// tutorial goes on from the step that leads the player there.
class TutorialScreenOpener : public platform::engine::Component {
public:
    int executeAfterTutorialStep = -1;

    // Called when the screen opens.
    void OpenTutorialIfNecessary();
};
