/*
 * Static shortcut to the current manager's lookup, giving the caller's default while Core holds no
 * manager.
 */
#include "core/text/LocalizedText.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"

std::string LocalizedText::Get(std::string_view key, std::string_view defaultValue)
{
    if (!Core::localizationManager) {
        return std::string(defaultValue);
    }
    return Core::localizationManager->GetString(key, defaultValue);
}
