/*
 * Sets up a two-sided bar that compares one skill of two players, with each side normally in the
 * main jersey colour of the club its player is shown with. Awake finds the bar when none is
 * assigned, and SetPlayerModel picks both colours, forces them apart if they match, and hands the
 * bar the skill's key with both values. The skill is read from playerSkill on each call, so a
 * later change to that field shows only after SetPlayerModel runs again.
 */
#include "server/playerdetails/SkillComparisionSliderController.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "platform/engine/GameObject.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/plates/PitchSprites.h"
#include "squad/utilities/PlayerStateHelper.h"
#include "ui/comparision/ComparisionSlider.h"

#include <optional>

using platform::render::Color;

namespace {

// The member pointer lets one row read the same skill from either player, so the two sides can't
// get out of step.
struct SkillLook {
    const char* key;
    int PlayerModel::*value;
};

// By PlayerSkill.
constexpr SkillLook SKILLS[] = {
    {"player_skills_goalkeeper", &PlayerModel::Goalkeeper},
    {"player_skills_defense", &PlayerModel::Defense},
    {"player_skills_attack", &PlayerModel::Attack},
    {"player_skills_shooting", &PlayerModel::Shooting},
    {"player_skills_freekick", &PlayerModel::FreeKick},
    {"player_skills_mentality", &PlayerModel::Mentality},
    {"player_skills_passing", &PlayerModel::Passing},
    {"player_skills_heading", &PlayerModel::Heading},
    {"player_skills_speed", &PlayerModel::Speed},
    {"player_skills_stamina", &PlayerModel::Stamina},
    {"player_skills_strength", &PlayerModel::Strength},
};

const TeamModel* OwnClub()
{
    return Core::GameData ? Core::GameData->Team.get() : nullptr;
}

// The home jersey's main colour of the club the player is shown with: the player's own kit
// without a club, the other club's, or the user's club's.
CustomizationColor MainColorForPlayer(const PlayerModel& player)
{
    if (PlayerStateHelper::IsPlayerFromNoClub(player)) return player.jerseyPrimaryColor;
    if (PlayerStateHelper::IsPlayerFromOtherClub(player)) {
        return player.SimplifiedTeam ? player.SimplifiedTeam->LocalJerseyPrimaryColor : CustomizationColor{};
    }
    const TeamModel* club = OwnClub();
    return club ? club->LocalJerseyPrimaryColor : CustomizationColor{};
}

} // namespace

void SkillComparisionSliderController::Awake()
{
    if (!comparisionSlider) comparisionSlider = GetComponent<ComparisionSlider>();
}

void SkillComparisionSliderController::SetPlayerModel(
    const std::shared_ptr<PlayerModel>& mainPlayerModel, const std::shared_ptr<PlayerModel>& secondaryPlayerModel)
{
    if (!mainPlayerModel || !secondaryPlayerModel || !comparisionSlider) return;
    const Color left = PitchSprites::JerseyColor(MainColorForPlayer(*mainPlayerModel));
    Color right = PitchSprites::JerseyColor(MainColorForPlayer(*secondaryPlayerModel));
    const TeamModel* club = OwnClub();
    // The away colour comes from the user's own club, so it is used only when the secondary player
    // is from CURRENT_CLUB.
    if (secondaryPlayerModel->ServerOrigin == PlayerModel::Origin::CURRENT_CLUB && left == right && club) {
        right = PitchSprites::JerseyColor(club->AwayJerseyPrimaryColor);
    }
    // This comes after the away kit because that colour can match too. Two red sides end as red
    // and white, two white sides as white and grey.
    if (left == right) {
        const Color white = PitchSprites::JerseyColor(CustomizationColor::WHITE);
        right = left == white ? PitchSprites::JerseyColor(CustomizationColor::GREY) : white;
    }
    const auto index = static_cast<std::size_t>(playerSkill);
    // The table has 11 rows, so 0 to 10 are valid; 11 gives the bar a null model instead of
    // reading past the end.
    if (index >= std::size(SKILLS)) {
        comparisionSlider->ConfigureComparisionSlider(nullptr);
        return;
    }
    const SkillLook& look = SKILLS[index];
    comparisionSlider->ConfigureComparisionSlider(std::make_shared<ComparisionSlider::ComparisionSliderModel>(
        look.key, float((*mainPlayerModel).*look.value), left, float((*secondaryPlayerModel).*look.value), right));
}
