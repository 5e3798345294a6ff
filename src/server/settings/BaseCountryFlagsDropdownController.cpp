/*
 * Builds the option list of a picker in three stages: the calling thread reads the texts, a pool
 * task sorts them, and a callback on this object installs them. Start calls the subclass's Reload,
 * which is expected to hand its keys to ConfigureDropdown; once the sorted options are in place,
 * the subclass's LoadFlags runs. A counter tells the newest request from older ones still being
 * sorted. Options and ISO keys are cleared and filled together, because an option's index is the
 * only link to its key.
 */
#include "server/settings/BaseCountryFlagsDropdownController.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TaskPool.h"
#include "platform/gui/Image.h"
#include "platform/text/Culture.h"
#include "platform/text/TextCollator.h"
#include "server/settings/SettingsTemplates.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative char values.
std::string Lower(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void BaseCountryFlagsDropdownController::Awake()
{
    Dropdown::Awake();
    // A caption image that was set beforehand is kept; otherwise the child named PICKER_FLAG
    // supplies it, and a picker without that child goes without.
    if (!captionImage) {
        if (auto flag = GetGameObject().Find(SettingsTemplates::PICKER_FLAG))
            captionImage = flag->GetComponent<platform::gui::Image>();
    }
    if (Core::events) {
        languageUpdated = Core::events->Subscribe(
            EventSystems::Callback<&BaseCountryFlagsDropdownController::OnLanguageUpdated>(this));
    }
}

void BaseCountryFlagsDropdownController::Start()
{
    Dropdown::Start();
    Reload();
}

std::string BaseCountryFlagsDropdownController::OptionText(const std::string& isoKey) const
{
    // With the prefix "lang_" the key "de" is looked up as "lang_de"; with an empty prefix the ISO
    // key itself is looked up.
    const std::string key = jsonKeyPrefix + isoKey;
    return Core::localizationManager ? Core::localizationManager->GetString(key, isoKey) : isoKey;
}

void BaseCountryFlagsDropdownController::ConfigureDropdown(
    const std::vector<std::string>& keys, const std::string& keyPrefix, const std::string& preselectedIsoKey)
{
    // Both lists are emptied now, so while the sort runs GetISOKeyStored returns nothing rather
    // than a key of the old list.
    ClearOptions();
    optionIsoKeys.clear();
    countryKeys = keys;
    jsonKeyPrefix = keyPrefix;
    // The texts are read here: the localization table belongs to the main thread.
    std::vector<IsoKeyOptionData> unsorted;
    unsorted.reserve(keys.size());
    for (const std::string& key : keys) {
        IsoKeyOptionData option;
        option.text = OptionText(key);
        option.isoKey = key;
        unsorted.push_back(std::move(option));
    }
    // Each call takes the next number and its callback keeps it. If call 5 is still sorting when
    // call 6 starts, the result of 5 no longer matches the counter and is dropped.
    const std::uint64_t generation = ++configureGeneration;
    configuring = true;
    // The task owns its options and culture: both captures are evaluated here, before it is
    // queued, so it touches no member of this object.
    platform::engine::Application::Current().GetTaskPool().Run(
        [unsorted = std::move(unsorted), culture = platform::device::DeviceCulture::Current()]() mutable {
            std::vector<std::string> texts;
            texts.reserve(unsorted.size());
            for (const auto& option : unsorted) texts.push_back(option.text);
            const platform::text::TextCollator collator(culture);
            std::vector<IsoKeyOptionData> sorted;
            sorted.reserve(unsorted.size());
            // SortedOrder gives indices into `texts`: "Spain", "Austria" yields 1, 0. They fit
            // `unsorted` too, because the two vectors were filled in the same order.
            for (const std::size_t at : collator.SortedOrder(texts)) sorted.push_back(std::move(unsorted[at]));
            return sorted;
        },
        this,
        [this, generation, preselectedIsoKey](std::vector<IsoKeyOptionData> sorted) {
            // Returning here leaves `configuring` true, since the newer request is still pending.
            if (generation != configureGeneration) return;
            ApplyOptions(std::move(sorted), preselectedIsoKey);
        });
}

void BaseCountryFlagsDropdownController::ApplyOptions(
    std::vector<IsoKeyOptionData> sorted, const std::string& preselectedIsoKey)
{
    configuring = false;
    options.clear();
    optionIsoKeys.clear();
    for (auto& option : sorted) {
        optionIsoKeys.push_back(option.isoKey);
        options.push_back(platform::gui::Dropdown::Option{std::move(option.text), std::move(option.sprite)});
    }
    // Comes after the loop because the selection searches optionIsoKeys, and before LoadFlags so
    // that the flags meet the final selection.
    if (!preselectedIsoKey.empty()) SelectByIsoKey(preselectedIsoKey);
    // Needed even after a selection attempt: SelectByIsoKey redraws only when it finds the key.
    RefreshShownValue();
    LoadFlags();
}

std::optional<std::string> BaseCountryFlagsDropdownController::GetISOKeyStored(int index) const
{
    if (index < 0 || index >= int(optionIsoKeys.size())) return std::nullopt;
    return optionIsoKeys[std::size_t(index)];
}

void BaseCountryFlagsDropdownController::SelectByIsoKey(const std::string& isoKey)
{
    if (isoKey.empty() || options.empty()) return;
    const std::string wanted = Lower(isoKey);
    for (std::size_t i = 0; i < optionIsoKeys.size(); ++i) {
        // Both sides are lowered, so "DE" finds "de"; the first match wins.
        if (Lower(optionIsoKeys[i]) == wanted) {
            SetValueWithoutNotify(int(i));
            RefreshShownValue();
            return;
        }
    }
}

void BaseCountryFlagsDropdownController::OnLanguageUpdated(const EventSystems::LanguageUpdated&)
{
    Hide();
    // Texts change in place and options keep their positions, so the selected index still stands
    // for the same key.
    for (std::size_t i = 0; i < options.size() && i < optionIsoKeys.size(); ++i) {
        options[i].text = OptionText(optionIsoKeys[i]);
    }
    RefreshShownValue();
}
