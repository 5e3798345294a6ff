#pragma once

#include "ui/tutorial/TutorialPageOpener.h"

// On the squad page: the tutorial goes on from the step that leads the player there.
class FormationTabTutorialOpener : public TutorialPageOpener {
public:
    FormationTabTutorialOpener();

    int executeAfterTutorialStep = -1;

protected:
    void OpenTutorialSteps() override;
};
