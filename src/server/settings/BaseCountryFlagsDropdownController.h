#pragma once

#include "core/events/Subscription.h"
#include "platform/gui/Dropdown.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace EventSystems {
struct LanguageUpdated;
}

// A dropdown of ISO keys shown by their localized names, sorted by name for the reader's culture,
// with the key kept behind each option. Retranslates in place when the language changes.
class BaseCountryFlagsDropdownController : public platform::gui::Dropdown {
public:
    struct IsoKeyOptionData : platform::gui::Dropdown::Option {
        std::string isoKey;
    };

    std::vector<std::string> countryKeys;
    std::string jsonKeyPrefix;

    virtual void Reload() = 0;
    virtual void LoadFlags() = 0;

    // Returns at once with the options cleared; they arrive once a worker has sorted them. A
    // later call supersedes one still sorting.
    void ConfigureDropdown(
        const std::vector<std::string>& keys, const std::string& keyPrefix, const std::string& preselectedIsoKey);
    std::optional<std::string> GetISOKeyStored(int index) const;
    // Case-insensitive; an empty or unknown key changes nothing. A choice made from code tells no
    // listener, so a screen that re-selects its stored value does not send it again.
    void SelectByIsoKey(const std::string& isoKey);
    bool IsConfiguring() const { return configuring; }
    const std::vector<std::string>& OptionIsoKeys() const { return optionIsoKeys; }

protected:
    void Awake() override;
    void Start() override;

    // The option's text of one key: its localization, or the key itself when it has none.
    std::string OptionText(const std::string& isoKey) const;

private:
    void OnLanguageUpdated(const EventSystems::LanguageUpdated&);
    void ApplyOptions(std::vector<IsoKeyOptionData> sorted, const std::string& preselectedIsoKey);

    // Parallel to `options`.
    std::vector<std::string> optionIsoKeys;
    std::uint64_t configureGeneration = 0;
    bool configuring = false;
    EventSystems::Subscription languageUpdated;
};
