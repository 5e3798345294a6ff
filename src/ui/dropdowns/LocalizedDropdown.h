#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace platform::gui {
class Dropdown;
}

// Beside a dropdown whose option texts are localization keys: shows their translations and
// renews them when the language changes. The keys are read once, when created.
class LocalizedDropdown : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Dropdown> dropdown;
    std::vector<std::string> dropdownOptionsLocalizationKeys;

    void UpdateOptions();
    void UpdateLocalizedOptions();

protected:
    void Awake() override;

private:
    EventSystems::Subscription languageUpdated;
};
