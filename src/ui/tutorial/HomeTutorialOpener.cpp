/*
 * Ties the opener to the home page and tries the configured steps in list order.
 */
#include "ui/tutorial/HomeTutorialOpener.h"

#include "ui/navigation/PaginationInterface.h"

HomeTutorialOpener::HomeTutorialOpener() : TutorialPageOpener(PaginationInterface::HOME_PAGE)
{}

void HomeTutorialOpener::OpenTutorialSteps()
{
    for (const int step : executeAfterTutorialSteps) ShowNextStepAfter(step);
}
