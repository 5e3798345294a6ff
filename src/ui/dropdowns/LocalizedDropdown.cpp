/*
 * Treats the dropdown's initial option texts as localization keys, keeps them aside and writes the
 * translations in their place, again after each language change.
 */
#include "ui/dropdowns/LocalizedDropdown.h"

#include "core/events/GeneralEvents.h"
#include "core/events/RedrawOn.h"
#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Dropdown.h"

void LocalizedDropdown::Awake()
{
    dropdown = GetComponent<platform::gui::Dropdown>();
    if (dropdown) {
        // Must come before UpdateOptions, which overwrites the texts the keys are read from.
        for (const auto& option : dropdown->options) dropdownOptionsLocalizationKeys.push_back(option.text);
        UpdateOptions();
    }
    languageUpdated
        = EventSystems::RedrawOn<EventSystems::LanguageUpdated>(this, &LocalizedDropdown::UpdateLocalizedOptions);
}

void LocalizedDropdown::UpdateLocalizedOptions()
{
    UpdateOptions();
}

void LocalizedDropdown::UpdateOptions()
{
    if (!dropdown) return;
    auto& options = dropdown->options;
    // Keys and options pair up by index; options added later have no key and keep their text.
    for (std::size_t i = 0; i < options.size() && i < dropdownOptionsLocalizationKeys.size(); ++i) {
        options[i].text = Core::localizationManager
            ? Core::localizationManager->GetString(dropdownOptionsLocalizationKeys[i], "")
            : std::string();
    }
    // The caption shows a chosen option's text, so it has to be refreshed after the texts change.
    dropdown->RefreshShownValue();
}
