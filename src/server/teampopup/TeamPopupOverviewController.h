#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::gui {
class Image;
class Label;
} // namespace platform::gui

class BaseClubImagePreview;
class ImageByNumberSelector;
class TeamCompareTableRowView;
class TeamModel;

// The other-club popup's comparison of the user's club (first) with the shown one: names,
// crests, ratings, flags and the comparison lines.
class TeamPopupOverviewController : public platform::engine::Component {
public:
    static constexpr std::size_t MAX_COMPARE_VIEWS = 4;
    static constexpr int TEAM_NAME_CHARACTERS = 13;

    platform::engine::Ref<platform::gui::Label> currentTeamName;
    platform::engine::Ref<platform::gui::Label> otherTeamName;
    platform::engine::Ref<BaseClubImagePreview> currentTeamCrest;
    platform::engine::Ref<BaseClubImagePreview> otherTeamCrest;
    platform::engine::Ref<platform::gui::Label> currentTeamGeneralRatingText;
    platform::engine::Ref<platform::gui::Label> otherTeamGeneralRatingText;
    platform::engine::Ref<ImageByNumberSelector> currentTeamGeneralRatingQualityImage;
    platform::engine::Ref<ImageByNumberSelector> otherTeamGeneralRatingQualityImage;
    std::vector<platform::engine::Ref<TeamCompareTableRowView>> compareViews;
    platform::engine::Ref<platform::gui::Image> mainCountryImage;
    platform::engine::Ref<platform::gui::Image> secondaryCountryImage;
    std::shared_ptr<TeamModel> showingTeam;

    void SetShowingTeam(std::shared_ptr<TeamModel> team);

    // "2019-04" style texts of a foundation date in the manager's culture; "-" without a date.
    static std::string FoundationDate(const TeamModel& team);
    // A flag's file for a country code, or empty when the code is no plain ISO code.
    static std::string FlagFileFor(const std::string& countryCode);

private:
    void UpdateUI();
    void LoadFlag(const TeamModel& team, const platform::engine::Ref<platform::gui::Image>& image);
};
