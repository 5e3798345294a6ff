/*
 * Joins the remote switch and the stored flag into one answer. A missing configuration counts as
 * switched on, missing preferences as nothing pending.
 */
#include "ui/submenus/TutorialState.h"

#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"

bool TutorialState::IsTutorialFinished()
{
    const bool remoteOn = !Core::configuration || Core::configuration->ShouldShowTutorial();
    const bool stored = Core::preferences && Core::preferences->GetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL);
    return !(remoteOn && stored);
}
