/*
 * Reads the next set's date and the required player list, which is built apart so that Players
 * stays absent unless the list was read.
 */
#include "market/offers/PromisesOfferModel.h"

#include "platform/json/Reader.h"
#include "squad/models/PlayerModel.h"

void PromisesOfferModel::Read(platform::json::Reader& in, PromisesOfferModel& model)
{
    in.Read("next_players_at_date", model.NextPlayersAtDate);
    std::vector<std::shared_ptr<PlayerModel>> players;
    const platform::json::FieldState state = in.ReadList("players", players, &PlayerModel::ReadShared);
    if (state == platform::json::FieldState::READ) {
        model.Players = std::move(players);
    } else if (state != platform::json::FieldState::INVALID) {
        // An INVALID list is left out here, so this message is kept for a list that was not found.
        in.Fail("Required property 'players' not found.");
    }
}
