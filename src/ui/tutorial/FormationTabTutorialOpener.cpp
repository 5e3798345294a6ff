/*
 * Ties the opener to the squad page and goes on from one configured step,
 * `executeAfterTutorialStep`.
 */
#include "ui/tutorial/FormationTabTutorialOpener.h"

#include "ui/navigation/PaginationInterface.h"

FormationTabTutorialOpener::FormationTabTutorialOpener() : TutorialPageOpener(PaginationInterface::SQUAD_PAGE)
{}

void FormationTabTutorialOpener::OpenTutorialSteps()
{
    ShowNextStepAfter(executeAfterTutorialStep);
}
