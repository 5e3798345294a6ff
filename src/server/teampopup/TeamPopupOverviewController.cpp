/*
 * Fills a side-by-side comparison of the user's own club and another one. SetShowingTeam stores
 * the other club and redraws through UpdateUI, which reads the own club afresh from Core::GameData
 * and draws nothing while either is missing. Helpers turn club data into names, crests, flags and
 * texts, and the comparison lines meet their row views by position. Widgets that are unset are
 * skipped.
 */
#include "server/teampopup/TeamPopupOverviewController.h"

#include "core/assets/StreamingAssetsLoader.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/text/LanguageHelper.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/text/Culture.h"
#include "platform/text/DateTimeFormatter.h"
#include "server/gamedata/GameData.h"
#include "server/squadtables/TeamCompareTableRowData.h"
#include "server/squadtables/TeamCompareTableRowView.h"
#include "squad/clubimage/BaseClubImagePreview.h"
#include "squad/models/CustomizationItem.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/utilities/PlayerNameUtils.h"
#include "ui/pictures/ImageByNumberSelector.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr const char* FLAGS_FOLDER = "ISO Flags";

// Rounds to two decimals: 71.456 gives "71.46". The longest finite float needs a sign, 39 digits,
// a point and two decimals, 43 characters in all, so 64 bytes hold it uncut.
std::string TwoDecimals(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", double(value));
    return text;
}

void ShowName(const platform::engine::Ref<platform::gui::Label>& label, const TeamModel& team)
{
    if (!label) return;
    // The user's own club is named whole; others are cropped.
    const bool own = Core::GameData && Core::GameData->Team && Core::GameData->Team->Id == team.Id;
    label->SetText(own ? Core::GameData->Team->Name
                       : PlayerNameUtils::CropString(team.Name, TeamPopupOverviewController::TEAM_NAME_CHARACTERS));
}

void ShowCrest(const platform::engine::Ref<BaseClubImagePreview>& crest, const TeamModel& team)
{
    if (crest) {
        crest->LoadCustomizationById(
            team.CrestCustomizationId, team.CrestPrimaryColor, team.CrestSecondaryColor, CustomizationItem::UNDEFINED);
    }
}

} // namespace

void TeamPopupOverviewController::SetShowingTeam(std::shared_ptr<TeamModel> team)
{
    showingTeam = std::move(team);
    UpdateUI();
}

// Tries the manager's culture first, then the invariant culture with the same pattern, and ends at
// "-" if neither can format the date. Without a localization manager the pattern is "y".
std::string TeamPopupOverviewController::FoundationDate(const TeamModel& team)
{
    if (!team.CreationDate) return "-";
    const std::string pattern = Core::localizationManager
        ? Core::localizationManager->GetString("team_foundation_date_format", "y")
        : std::string("y");
    const std::string locale = Core::GameData && Core::GameData->Manager ? Core::GameData->Manager->Locale : "";
    auto text = platform::text::DateTimeFormatter::Format(
        LanguageHelper::GetCultureInfoForLocale(locale), *team.CreationDate, pattern);
    if (text) return text.Value();
    Log::Warning("[Team Popup Overview Controller] Catching exception while converting DateTime to specific culture "
                 "info");
    auto current
        = platform::text::DateTimeFormatter::Format(platform::text::Culture::Invariant(), *team.CreationDate, pattern);
    return current ? current.Value() : "-";
}

// Upper-cases the code and adds the extension: "es" gives "ES.png", while "e", "e1" and "spain"
// give an empty text.
std::string TeamPopupOverviewController::FlagFileFor(const std::string& countryCode)
{
    // The code names a file: two or three letters and nothing else reach the path.
    if (countryCode.size() < 2 || countryCode.size() > 3) return {};
    std::string upper;
    for (const char c : countryCode) {
        // std::isalpha and std::toupper are undefined for negative values other than EOF, so each
        // character is cast to unsigned char first.
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper + ".png";
}

void TeamPopupOverviewController::LoadFlag(
    const TeamModel& team, const platform::engine::Ref<platform::gui::Image>& image)
{
    if (!image) return;
    const std::string file = FlagFileFor(team.CountryCode);
    if (file.empty() || !Core::streamingAssetsLoader) {
        image->GetGameObject().SetActive(false);
        return;
    }
    // An earlier club without a flag may have hidden this image, so it is switched on again before
    // the sprite loads.
    image->GetGameObject().SetActive(true);
    Core::streamingAssetsLoader->LoadSpriteAsynch(FLAGS_FOLDER, file, {}, image);
}

void TeamPopupOverviewController::UpdateUI()
{
    const TeamModel* own = Core::GameData ? Core::GameData->Team.get() : nullptr;
    if (!showingTeam || !own) return;
    const TeamModel& other = *showingTeam;
    ShowName(currentTeamName, *own);
    ShowName(otherTeamName, other);
    ShowCrest(currentTeamCrest, *own);
    ShowCrest(otherTeamCrest, other);
    // The two rating texts are set together or not at all, so one missing label leaves both as
    // they were; the star images below do not depend on each other.
    if (currentTeamGeneralRatingText && otherTeamGeneralRatingText) {
        currentTeamGeneralRatingText->SetText(TwoDecimals(own->GeneralRating) + "%");
        otherTeamGeneralRatingText->SetText(TwoDecimals(other.GeneralRating) + "%");
    }
    if (currentTeamGeneralRatingQualityImage) currentTeamGeneralRatingQualityImage->SetLevel(own->GeneralRating);
    if (otherTeamGeneralRatingQualityImage) otherTeamGeneralRatingQualityImage->SetLevel(other.GeneralRating);

    // The order is a contract with compareViews: level, rating, foundation date, value. The value
    // pair is passed on as the clubs store it.
    const std::shared_ptr<TableRowData> rows[] = {
        std::make_shared<TeamCompareTableRowData>(
            "teampopup_compare_level", std::to_string(own->Level), std::to_string(other.Level)),
        std::make_shared<TeamCompareTableRowData>(
            "teampopup_compare_rating", TwoDecimals(own->GeneralRating), TwoDecimals(other.GeneralRating)),
        std::make_shared<TeamCompareTableRowData>(
            "teampopup_compare_creation_date", FoundationDate(*own), FoundationDate(other)),
        std::make_shared<TeamCompareTableRowData>("teampopup_compare_value", own->Value, other.Value),
    };
    LoadFlag(*own, mainCountryImage);
    LoadFlag(other, secondaryCountryImage);
    // Both limits count: with fewer views than rows the last rows stay undrawn, and a view past
    // MAX_COMPARE_VIEWS would read beyond the four rows. A fifth line needs the constant raised
    // along with the array.
    for (std::size_t i = 0; i < compareViews.size() && i < MAX_COMPARE_VIEWS; ++i) {
        if (compareViews[i]) compareViews[i]->SetData(rows[i], int(i));
    }
}
