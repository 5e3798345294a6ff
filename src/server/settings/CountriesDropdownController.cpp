/*
 * Offers the allowed countries with the club's country preselected and gives each option its flag
 * picture. The base class calls Reload at start and LoadFlags once the sorted options are
 * installed, so the flags arrive later, one by one, and each is matched to its option again on
 * arrival.
 */
#include "server/settings/CountriesDropdownController.h"

#include "core/assets/StreamingAssetsLoader.h"
#include "core/locator/Core.h"
#include "core/settings/GlobalConsts.h"
#include "platform/gui/Image.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamModel.h"

#include <algorithm>
#include <cctype>

void CountriesDropdownController::Reload()
{
    if (!Core::GameData || !Core::GameData->Team) return;
    // The empty prefix makes the bare country code the localization key.
    ConfigureDropdown(GlobalConsts::ALLOWED_COUNTRIES(), "", Core::GameData->Team->CountryCode);
}

void CountriesDropdownController::LoadFlags()
{
    if (!Core::streamingAssetsLoader) return;
    const std::vector<std::string> keys = OptionIsoKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Only the file name is put in upper case, so "de" loads "DE.png"; `isoKey` keeps the
        // original spelling for the comparison in the callback.
        std::string upper = keys[i];
        std::transform(upper.begin(), upper.end(), upper.begin(),
            [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        const std::string isoKey = keys[i];
        Core::streamingAssetsLoader->LoadSpriteAsynch(FLAGS_FOLDER, upper + ".png",
            platform::engine::BindToOwner(this,
                [this, i, isoKey](const std::optional<std::string>& sprite) {
                    // A reload since the request may have moved or removed the option.
                    if (!sprite || i >= options.size() || OptionIsoKeys()[i] != isoKey) return;
                    options[i].sprite = *sprite;
                    // The closed picker shows just the selected option, so another option's flag
                    // needs no redraw.
                    if (GetISOKeyStored(Value()) == isoKey) RefreshShownValue();
                }),
            {});
    }
}
