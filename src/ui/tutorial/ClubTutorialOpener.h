#pragma once

#include "ui/tutorial/TutorialPageOpener.h"

// On the club page: the tutorial goes on from the step that leads the player there.
class ClubTutorialOpener : public TutorialPageOpener {
public:
    ClubTutorialOpener();

    int executeAfterTutorialStep = -1;

protected:
    void OpenTutorialSteps() override;
};
