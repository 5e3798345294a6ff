/*
 * Ties the opener to the club page and continues the tutorial after the configured step.
 */
#include "ui/tutorial/ClubTutorialOpener.h"

#include "ui/navigation/PaginationInterface.h"

ClubTutorialOpener::ClubTutorialOpener() : TutorialPageOpener(PaginationInterface::CLUB_PAGE)
{}

void ClubTutorialOpener::OpenTutorialSteps()
{
    ShowNextStepAfter(executeAfterTutorialStep);
}
