/*
 * Resolves palette names to screen colours and picks shirt colours for players and matches. The
 * static methods get their colours from GetColor, which reads the palette held by the store, so
 * Awake has to run before custom colours show. Where a team has the same id as the store's own
 * team, the player and match choices take the shirt colours from the store's copy.
 */
#include "squad/clubimage/CustomizationColorPalette.h"

#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

using platform::render::Color;

namespace {

const TeamModel* UserTeam()
{
    IGameDataView* store = Core::GameDataView();
    // The pointer is borrowed from the store's team; use it within the call and do not keep it.
    return store != nullptr ? store->GetTeam().get() : nullptr;
}

bool IsUserTeam(const TeamModel& team)
{
    const TeamModel* own = UserTeam();
    return own != nullptr && own->Id == team.Id;
}

} // namespace

void CustomizationColorPalette::Awake()
{
    if (IGameDataView* store = Core::GameDataView()) store->SetCustomizationColorPalette(this);
}

Color CustomizationColorPalette::GetColor(CustomizationColor color)
{
    IGameDataView* store = Core::GameDataView();
    const CustomizationColorPalette* palette = store != nullptr ? store->GetCustomizationColorPalette() : nullptr;
    // Both sides are existing maps, so this binds a reference and copies nothing.
    const auto& pairs = palette != nullptr ? palette->colors.pairs : CustomizationColorConfiguration::Default().pairs;
    auto found = pairs.find(color);
    if (found != pairs.end()) return found->second;
    // A configuration that leaves a name out still draws it.
    return CustomizationColorConfiguration::Default().pairs.at(color);
}

Color CustomizationColorPalette::GetMainColorForPlayer(const PlayerModel& player)
{
    const TeamModel* own = UserTeam();
    if (player.SimplifiedTeam) {
        // The ids match, but the player's copy of the team may hold other colours than the
        // store's.
        if (own != nullptr && IsUserTeam(*player.SimplifiedTeam)) return GetColor(own->LocalJerseyPrimaryColor);
        return GetColor(player.SimplifiedTeam->LocalJerseyPrimaryColor);
    }
    if (player.ServerOrigin == PlayerModel::Origin::CURRENT_CLUB && own != nullptr) {
        return GetColor(own->LocalJerseyPrimaryColor);
    }
    return GetColor(player.jerseyPrimaryColor);
}

Color CustomizationColorPalette::GetAwayColorWithoutMatching(Color forbiddenColor, const TeamModel& team)
{
    for (CustomizationColor name : {team.LocalJerseyPrimaryColor, team.LocalJerseySecondaryColor,
             team.AwayJerseyPrimaryColor, team.AwayJerseySecondaryColor}) {
        // Screen colours are compared, not names, so two names configured with the same colour
        // count as a match. If the forbidden colour is the team's home primary, the home secondary
        // is tried next, then the away pair.
        const Color color = GetColor(name);
        if (!(color == forbiddenColor)) return color;
    }
    return GetColor(team.CrestPrimaryColor);
}

CustomizationColorPalette::TeamColors CustomizationColorPalette::GetColorsForMatch(
    const TeamModel& localTeam, const TeamModel& awayTeam)
{
    const Color home = GetColor(localTeam.LocalJerseyPrimaryColor);
    const TeamModel* own = UserTeam();
    if (own != nullptr && IsUserTeam(localTeam)) {
        return {GetColor(own->LocalJerseyPrimaryColor), GetAwayColorWithoutMatching(home, awayTeam)};
    }
    if (own != nullptr && IsUserTeam(awayTeam)) return {home, GetAwayColorWithoutMatching(home, *own)};
    return {home, GetAwayColorWithoutMatching(home, awayTeam)};
}

void CustomizationColorPalette::FillColorsSortedList()
{
    // Clearing first keeps a repeated call from doubling the list. The map iterates by key, so the
    // names come out in enum order.
    colorsSorted.clear();
    for (const auto& [name, color] : colors.pairs) colorsSorted.push_back(name);
}
