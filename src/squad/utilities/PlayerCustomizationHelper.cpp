/*
 * Picks the design ids and colours for a player's jersey and crest from the player, the player's
 * other club or the user's team, and sends them all through one drawing helper. The origin tests
 * run in that order, and the last branch takes whatever the first two leave.
 */
#include "squad/utilities/PlayerCustomizationHelper.h"

#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "squad/clubimage/BaseClubImagePreview.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/utilities/PlayerStateHelper.h"

#include <string>

namespace {

// One design with its two colours. Built from empty braces it has an empty id and default colours,
// which stands for having no design.
struct Kit {
    std::string id;
    CustomizationColor primary{};
    CustomizationColor secondary{};
};

void Draw(BaseClubImagePreview* preview, const Kit& kit)
{
    if (preview) preview->LoadCustomizationById(kit.id, kit.primary, kit.secondary, CustomizationItem::UNDEFINED);
}

void DrawClub(const TeamModel* club, BaseClubImagePreview* jersey, BaseClubImagePreview* crest)
{
    // A club that is not known draws as a club without designs.
    if (!club) {
        Draw(jersey, {});
        Draw(crest, {});
        return;
    }
    Draw(jersey, {club->LocalJerseyCustomizationId, club->LocalJerseyPrimaryColor, club->LocalJerseySecondaryColor});
    Draw(crest, {club->CrestCustomizationId, club->CrestPrimaryColor, club->CrestSecondaryColor});
}

} // namespace

void PlayerCustomizationHelper::LoadPlayerCustomizations(
    const PlayerModel& player, BaseClubImagePreview* jersey, BaseClubImagePreview* crest)
{
    if (PlayerStateHelper::IsPlayerFromNoClub(player)) {
        Draw(jersey, {player.jerseyPatternId, player.jerseyPrimaryColor, player.jerseySecondaryColor});
        Draw(crest, {player.crestPatternId, player.crestPrimaryColor, player.crestSecondaryColor});
    } else if (PlayerStateHelper::IsPlayerFromOtherClub(player)) {
        // A player of another club who carries no SimplifiedTeam is drawn without designs.
        DrawClub(player.SimplifiedTeam.get(), jersey, crest);
    } else {
        // Players of the current club and promise offers end up here. Without a data view or a
        // team, both previews are drawn without designs.
        const IGameDataView* store = Core::GameDataView();
        DrawClub(store ? store->GetTeam().get() : nullptr, jersey, crest);
    }
}
