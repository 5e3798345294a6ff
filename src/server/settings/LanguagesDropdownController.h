#pragma once

#include "server/settings/BaseCountryFlagsDropdownController.h"

// The six languages of the game by their "lang_" names, with the stored language selected.
class LanguagesDropdownController : public BaseCountryFlagsDropdownController {
public:
    static constexpr const char* KEY_PREFIX = "lang_";

    void Reload() override;
    void LoadFlags() override {}
};
