/*
 * The warning is due when a continue landmark is set but no continue button exists.
 */
#include "ui/tutorial/TutorialStep.h"

bool TutorialStep::ShouldShowFtueContinueWarning() const
{
    return !showContinueButton && ftueOnContinueClick != FtueCollection::FtueLandmark::NONE;
}
