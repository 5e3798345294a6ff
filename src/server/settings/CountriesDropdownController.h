#pragma once

#include "server/settings/BaseCountryFlagsDropdownController.h"

// The allowed countries with their flags, the club's own selected. Without a club it builds
// nothing.
class CountriesDropdownController : public BaseCountryFlagsDropdownController {
public:
    static constexpr const char* FLAGS_FOLDER = "ISO Flags";

    void Reload() override;
    void LoadFlags() override;
};
