/*
 * Settles the language code, asks the localization manager for its file, then waits on the
 * manager's Initialized flag. SampleOnMainThread copies that flag into an atomic, and CanContinue
 * reads only the copy.
 */
#include "server/startup/SetupLocalizationState.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"
#include "core/text/LanguageHelper.h"
#include "core/text/LocalizationManager.h"

void SetupLocalizationState::ExecuteState()
{
    Log::DebugInfo("[Loading] Setup localization...");
    if (!Core::preferences) {
        Log::Warning("[Loading] No preferences to read the language from");
        return;
    }
    std::string language = Core::preferences->Get(Preferences::PrefKey::USER_LANGUAGE);
    if (language.empty()) {
        language = LanguageHelper::Get2LetterISOCodeFromSystemLanguage();
        // Once stored, the device's language counts as the player's own, so a later run takes the
        // other branch and does not ask the device again.
        Core::preferences->Set(Preferences::PrefKey::USER_LANGUAGE, language);
        Log::DebugInfo("[Loading] Setup language from device to " + language);
    } else {
        Log::DebugInfo("[Loading] Setup language from user preferences to " + language);
    }
    if (!Core::localizationManager) {
        Log::Warning("[Loading] No localization manager to load " + language);
        return;
    }
    Core::localizationManager->RetrieveLanguageFile(language);
}

void SetupLocalizationState::SampleOnMainThread()
{
    languageApplied.store(Core::localizationManager && Core::localizationManager->Initialized);
}

bool SetupLocalizationState::CanContinue()
{
    return languageApplied.load();
}
