/*
 * Counts players and auctions from the game data and compares the count with the squad limits. A
 * refusal shows a toast and answers false; CanBidForPlayer first looks for an existing auction of
 * the player and otherwise falls back on CanAcquireNewPlayer.
 */
#include "market/economy/PlayersSquadLimitProxy.h"

#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/locator/IToastMessages.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>
#include <string>

namespace {

void Toast(const std::string& key)
{
    if (IToastMessages* toasts = Core::ToastMessages()) toasts->ShowToast(key);
}

} // namespace

bool PlayersSquadLimitProxy::CanAcquireNewPlayer() const
{
    const IGameDataView* store = Core::GameDataView();
    long count = 0;
    if (store) {
        if (const auto& auctions = store->GetCurrentFocusedAuctions()) {
            count += std::count_if(auctions->begin(), auctions->end(), [](const auto& entry) {
                // Live auctions take up a place because each may still add a player. With 25 in
                // the squad, one live auction makes 26 and passes; two make 27 and are refused.
                return entry.second && entry.second->AuctionState == SinglePlayerAuctionModel::State::LIVE;
            });
        }
        if (const auto& team = store->GetTeam()) count += long(team->Players.size());
    }
    if (count < MAX_PLAYERS) return true;
    Toast("error_not_enough_space_for_new_player");
    return false;
}

bool PlayersSquadLimitProxy::CanSellPlayer() const
{
    const IGameDataView* store = Core::GameDataView();
    // Without a store or a team the count stays 0, so a sale is refused, whereas the same gap lets
    // an acquisition through.
    long count = 0;
    if (store && store->GetTeam()) {
        const auto& players = store->GetTeam()->Players;
        count = std::count_if(players.begin(), players.end(), [](const auto& p) { return p && !p->OnAuction; });
    }
    // The sale itself removes one player, so 16 available players allow it and 15 do not.
    if (count > MIN_PLAYERS) return true;
    Toast("error_minimum_players_reached");
    return false;
}

bool PlayersSquadLimitProxy::CanBidForPlayer(const PlayerModel& playerToBidFor) const
{
    const IGameDataView* store = Core::GameDataView();
    if (store) {
        if (const auto& auctions = store->GetCurrentFocusedAuctions()) {
            const bool counted = std::any_of(auctions->begin(), auctions->end(), [&](const auto& entry) {
                // The match is on Uid alone, whatever the auction's state, and skips the squad
                // count.
                return entry.second && entry.second->Player && entry.second->Player->Uid == playerToBidFor.Uid;
            });
            if (counted) return true;
        }
    }
    return CanAcquireNewPlayer();
}
