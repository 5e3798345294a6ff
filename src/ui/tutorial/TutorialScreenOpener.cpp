/*
 * Passes the step number set on the component to the shared TutorialPageOpener call.
 */
#include "ui/tutorial/TutorialScreenOpener.h"

#include "ui/tutorial/TutorialPageOpener.h"

void TutorialScreenOpener::OpenTutorialIfNecessary()
{
    TutorialPageOpener::ShowNextStepAfter(executeAfterTutorialStep);
}
