#pragma once

#include "ui/tutorial/TutorialPageOpener.h"

#include <vector>

// On the home page: the tutorial goes on from each listed step in turn, so consecutive indexes
// advance more than once on one visit.
class HomeTutorialOpener : public TutorialPageOpener {
public:
    HomeTutorialOpener();

    std::vector<int> executeAfterTutorialSteps;

protected:
    void OpenTutorialSteps() override;
};
