/*
 * Marks loaded plates as selected or unselected by walking the records of the plate manager.
 * Selecting by zone clears the previous selection first, so the old choice never mixes with the
 * new one, then tells field from bench by the player's current position and tests his natural
 * positions against the zones. Without a manager the calls do nothing, and records without a state
 * behaviour are skipped.
 */
#include "squad/plates/PlateSelector.h"

#include "core/locator/Core.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/plates/PlayerPlateManager.h"
#include "squad/plates/PlayerPlateStateBehavior.h"

#include <algorithm>

using Position = PlayerModel::PlayerPosition;

void PlateSelector::SelectAllPlayers()
{
    if (!Core::playerPlateManager) return;
    for (const auto& record : Core::playerPlateManager->GetLoadedPlates()) {
        if (record.plateStateBehaviour) record.plateStateBehaviour->Select(false);
    }
}

void PlateSelector::UnselectAllPlayers()
{
    if (!Core::playerPlateManager) return;
    for (const auto& record : Core::playerPlateManager->GetLoadedPlates()) {
        if (record.plateStateBehaviour) record.plateStateBehaviour->Unselect(false);
    }
}

void PlateSelector::SelectPlayersByZone(
    const std::vector<Position>& zonesSelected, bool selectFromEleven, bool selectFromBenchAndNotCalled)
{
    UnselectAllPlayers();
    if (!Core::playerPlateManager) return;
    for (const auto& record : Core::playerPlateManager->GetLoadedPlates()) {
        const auto& player = record.plateController ? record.plateController->GetPlayerModel() : nullptr;
        if (!player || !record.plateStateBehaviour) continue;
        const bool outOfField = player->CurrentPositionInField == Position::BENCH
            || player->CurrentPositionInField == Position::NOT_CALLED;
        // The current position decides which flag applies: with selectFromEleven true and the
        // other false, a benched player is skipped here even if his natural position is in a zone.
        if (outOfField ? !selectFromBenchAndNotCalled : !selectFromEleven) continue;
        const bool inZone = std::any_of(player->Positions.begin(), player->Positions.end(), [&](Position p) {
            return std::find(zonesSelected.begin(), zonesSelected.end(), p) != zonesSelected.end();
        });
        // Select refuses a blocked or non-interactable plate by itself.
        if (inZone) record.plateStateBehaviour->Select(false);
    }
}
