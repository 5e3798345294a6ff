/*
 * Fills an information popup from a table with a row per info type. Awake looks up the widgets by
 * the names that PopupTemplates gives them; SetType then finds the row, remembers its index and
 * copies its keys and picture into those widgets. A type without a row closes the popup through
 * its PopupBehaviour instead of leaving it blank.
 */
#include "ui/popups/InfoPopupController.h"

#include "core/log/Log.h"
#include "core/text/TextLocalizator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Ui.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

#include <algorithm>
#include <set>

using platform::gui::Image;
using platform::gui::ui::Part;

void InfoPopupController::Awake()
{
    auto& self = GetGameObject();
    // A reference that is already set is kept; only the unset ones are looked up.
    if (!popupTitle) popupTitle = Part<TextLocalizator>(self, PopupTemplates::TITLE);
    if (!text) text = Part<TextLocalizator>(self, PopupTemplates::INFO_TEXT);
    if (!image) image = Part<Image>(self, PopupTemplates::PICTURE);
    if (!popupBehaviour) popupBehaviour = GetComponent<PopupBehaviour>();
}

void InfoPopupController::SetType(InfoType type)
{
    infoType = type;
    // An index that is already set wins over the search. Otherwise the first matching row is
    // taken: with the rows of PopupTemplates::InfoPopup, CUP_ENDED is the third and gives index 2.
    if (configIndexInUse < 0) {
        auto found = std::find_if(configs.begin(), configs.end(),
            [type](const InfoTypeConfiguration& config) { return config.infoType == type; });
        if (found != configs.end()) {
            configIndexInUse = static_cast<int>(found - configs.begin());
        }
    }
    // UNDEFINDED, for instance, has no row in the template's table and ends here.
    if (configIndexInUse < 0) {
        Log::Warning("[Info Popup Controller] Missing configuration type " + std::string(InfoTypeName(type)));
        if (popupBehaviour) popupBehaviour->OnCloseButton();
        return;
    }
    const InfoTypeConfiguration& config = configs[static_cast<std::size_t>(configIndexInUse)];
    // Through the labels' own localizators, so an open popup follows a change of language.
    if (popupTitle) popupTitle->SetLocalizationKey(config.popupTitle);
    if (image) image->sprite = config.image;
    if (text) text->SetLocalizationKey(config.text);
}

bool InfoPopupController::ValidateList(const std::vector<InfoTypeConfiguration>& list)
{
    // The insertion reports false for a type already in the set, so CUP_ENDED, CUP_WINNER,
    // CUP_ENDED fails at the third row. An empty list passes.
    std::set<InfoType> seen;
    return std::all_of(list.begin(), list.end(),
        [&seen](const InfoTypeConfiguration& config) { return seen.insert(config.infoType).second; });
}

std::string_view InfoPopupController::InfoTypeName(InfoType type)
{
    switch (type) {
    case InfoType::UNDEFINDED:
        return "UNDEFINDED";
    case InfoType::LEAGUE_ENDED:
        return "LEAGUE_ENDED";
    case InfoType::LEAGUE_LEVE_UP:
        return "LEAGUE_LEVE_UP";
    case InfoType::CUP_ENDED:
        return "CUP_ENDED";
    case InfoType::CUP_WINNER:
        return "CUP_WINNER";
    case InfoType::STADIUM_BUILD_FINISHED:
        return "STADIUM_BUILD_FINISHED";
    case InfoType::BANKRUPT_WARNING:
        return "BANKRUPT_WARNING";
    case InfoType::FORMATION_WARNING:
        return "FORMATION_WARNING";
    case InfoType::LAST_MATCH:
        return "LAST_MATCH";
    }
    // Reached for a number outside the enumeration, such as one cast from an int.
    return "UNDEFINDED";
}
