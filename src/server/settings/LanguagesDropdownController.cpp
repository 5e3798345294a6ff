/*
 * Fills the picker with the available languages, named through "lang_" keys, and preselects the
 * current one, or the default code when there is no localization manager.
 */
#include "server/settings/LanguagesDropdownController.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"

void LanguagesDropdownController::Reload()
{
    const std::string current = Core::localizationManager ? Core::localizationManager->GetCurrentAvailableLanguageCode()
                                                          : std::string(LocalizationManager::DEFAULT_LANGUAGE_CODE);
    ConfigureDropdown(LocalizationManager::AvailableLanguages(), KEY_PREFIX, current);
}
