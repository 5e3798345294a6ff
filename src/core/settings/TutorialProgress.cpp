/*
 * Combines the remote switch with the stored flag. The null checks let it be asked while either
 * source is missing; the tutorial then counts as finished.
 */
#include "core/settings/TutorialProgress.h"

#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"

bool TutorialProgress::IsTutorialFinished()
{
    const bool remote = Core::configuration && Core::configuration->ShouldShowTutorial();
    return !(remote && IsStoredTutorialPending());
}

bool TutorialProgress::IsStoredTutorialPending()
{
    return Core::preferences && Core::preferences->GetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL);
}

int TutorialProgress::GetStoredStepIndex()
{
    return Core::preferences ? Core::preferences->GetInt(Preferences::PrefKey::CURRENT_TUTORIAL_STEP) : 0;
}
