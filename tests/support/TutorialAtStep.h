#pragma once

#include "ui/tutorial/TutorialStep.h"

namespace platform::engine {
class Application;
}

class TutorialManager;

namespace testsupport {

// A pending tutorial (the stored flag on, the configuration's built-in "show_tutorial" on) whose
// manager, registered in Core, stands at one step; models that ask the manager see that step.
class TutorialAtStep {
public:
    TutorialAtStep(platform::engine::Application& app, TutorialStep::Id step);

    // Moves the stored step to another one.
    void Go(TutorialStep::Id step);
    // Ends the tutorial: the stored flag off.
    void Finish();

private:
    TutorialManager* manager_ = nullptr;
};

} // namespace testsupport
