/*
 * Answers questions about the user's squad, auctions and club image from shared state, and makes a
 * few changes to it. Squad queries start from Squad(), which gives an empty list when there is no
 * team, so they need no check of their own. Auctions live in two places, a map of focused ones
 * keyed by player id and the list of the current room; an update moves an auction from the room to
 * the map. The state belongs to the main thread, which Squad() and several other methods assert.
 */
#include "server/gamedata/GameData.h"

#include "club/secondcoach/SecondCoachLevels.h"
#include "club/sponsors/SponsorsOffer.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/locator/Core.h"
#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/AuctionRoomModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/engine/ThreadCheck.h"
#include "server/manager/FollowingUsers.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "squad/clubimage/CustomizationColorPalette.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/TeamModel.h"
#include "squad/utilities/RandomPlayerPicker.h"

#include <algorithm>

namespace {

using PlayerRef = GameData::PlayerRef;

// Returns the first match in squad order, or null. Empty entries are passed over before pred is
// called, so a predicate can take its player by reference. The result is the squad's own object,
// not a copy, so changes to it show in the squad.
template <class Pred>
PlayerRef FirstPlayer(const std::vector<PlayerRef>& squad, Pred pred)
{
    const auto it = std::find_if(squad.begin(), squad.end(), [&](const PlayerRef& p) { return p && pred(*p); });
    return it == squad.end() ? nullptr : *it;
}

std::shared_ptr<ClubImageCustomizationModel> PatternOrFirst(
    const GameData::ListRef<ClubImageCustomizationModel>& patterns, const std::string& id)
{
    CLUB_ASSERT_MAIN_THREAD("GameData");
    if (!patterns || patterns->empty()) {
        return nullptr;
    }
    for (const auto& pattern : *patterns) {
        if (pattern && pattern->Id == id) {
            return pattern;
        }
    }
    // An unknown id falls back to the first pattern. The entry is returned as it is, so callers
    // should still be ready for null.
    return patterns->front();
}

} // namespace

// These members start as empty objects, so the first auction or tour can be added without creating
// its map. Team and CurrentAuctionRoom are not set here and are checked for null where they are
// used.
GameData::GameData()
    : CurrentFocusedAuctions(std::make_shared<std::map<std::string, AuctionRef>>()),
      SecondCoachLevels(std::make_shared<::SecondCoachLevels>()),
      SponsorsOffer(std::make_shared<::SponsorsOffer>()),
      followingUsers(std::make_shared<FollowingUsers>()),
      AvailableFriendlyTours(std::make_shared<std::map<std::string, Ref<FriendlyTourModel>>>())
{}

const std::vector<PlayerRef>& GameData::Squad() const
{
    CLUB_ASSERT_MAIN_THREAD("GameData");
    // Static because the method returns a reference: a local list would be gone by the time the
    // caller reads it.
    static const std::vector<PlayerRef> none;
    return Team ? Team->Players : none;
}

PlayerRef GameData::GetPlayerById(const std::string& playerId) const
{
    return FirstPlayer(Squad(), [&](const PlayerModel& p) { return p.Id == playerId; });
}

PlayerRef GameData::GetPlayerByUniqueId(const std::string& playerUid) const
{
    return FirstPlayer(Squad(), [&](const PlayerModel& p) { return p.Uid == playerUid; });
}

std::vector<PlayerRef> GameData::ClonePlayersList() const
{
    std::vector<PlayerRef> copies;
    copies.reserve(Squad().size());
    for (const auto& player : Squad()) {
        auto copy = std::make_shared<PlayerModel>();
        // An empty entry yields a default PlayerModel instead of being left out, so copy number i
        // always belongs to squad entry number i.
        if (player) {
            copy->CopyFromPlayerModel(*player);
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}

float GameData::GetTotalPlayerWages() const
{
    float total = 0;
    for (const auto& player : Squad()) {
        if (player) {
            total += player->Wage;
        }
    }
    return total;
}

void GameData::PreparePlayersForLiveMatch()
{
    // A handler may change the squad: walk a copy.
    const std::vector<PlayerRef> squad = Squad();
    for (const auto& player : squad) {
        if (!player || !player->OneYellowCardAwayToBeBanned) {
            continue;
        }
        // Cleared before the event, so handlers see the new value. A second call announces nothing
        // for this player unless the flag has been set again.
        player->OneYellowCardAwayToBeBanned = false;
        if (Core::events) {
            Core::events->Trigger(EventSystems::DataReceived::PlayerDataReceived{player});
        }
    }
}

PlayerRef GameData::GetRandomPlayerInPositions(
    const std::vector<PlayerModel::PlayerPosition>& fieldPositions, const std::vector<std::string>* exceptionIds) const
{
    return RandomPlayerPicker::PickInPositions(Squad(), fieldPositions, exceptionIds);
}

std::shared_ptr<ClubImageCustomizationModel> GameData::GetCustomizationJerseyById(const std::string& id) const
{
    return PatternOrFirst(ClubImageJerseyCustomizations, id);
}

std::shared_ptr<ClubImageCustomizationModel> GameData::GetCustomizationCrestById(const std::string& id) const
{
    return PatternOrFirst(ClubImageCrestCustomizations, id);
}

PlayerRef GameData::GetTutorialAuctionPlayer() const
{
    return FirstPlayer(Squad(),
        [](const PlayerModel& p) { return p.CurrentPositionInField == PlayerModel::PlayerPosition::TUTORIAL_AUCTION; });
}

std::optional<std::size_t> GameData::GetUnreadInboxNotificationCount() const
{
    // No value means that there is no inbox model at all, while 0 means that there is one with
    // nothing unread.
    if (!InboxNotifications) {
        return std::nullopt;
    }
    return InboxNotifications->UnreadNotifications.size();
}

bool GameData::TeamHasPlayersUnavailableForNextMatchInField() const
{
    using Position = PlayerModel::PlayerPosition;
    // Whatever is neither BENCH nor NOT_CALLED counts as in the field. The search stops at the
    // first such player who cannot play.
    return FirstPlayer(Squad(), [](const PlayerModel& p) {
        return p.CurrentPositionInField != Position::BENCH && p.CurrentPositionInField != Position::NOT_CALLED
            && !p.CanPlayNextMatch();
    }) != nullptr;
}

CompromisedEconomyModel GameData::GetCompromisedEconomyInCurrentPlayerAuctions() const
{
    CLUB_ASSERT_MAIN_THREAD("GameData::GetCompromisedEconomyInCurrentPlayerAuctions");
    // Only the focused auctions are passed on; those in the current room's list are not counted.
    return CompromisedEconomyModel::InAuctions(CurrentFocusedAuctions.get());
}

std::shared_ptr<AuctionBidModel> GameData::GetCurrentUserBidForAuction(const AuctionRef& auction) const
{
    if (!auction || auction->IsAuctionBidsListEmpty() || !Team) {
        return nullptr;
    }
    // If the team has several bids, the first one in the sorted order is returned.
    for (const auto& bid : auction->GetAuctionBidsSorted()) {
        if (bid->TeamId == Team->Id) {
            return bid;
        }
    }
    return nullptr;
}

GameData::AuctionRef GameData::GetCurrentAuctionForPlayer(const std::string& playerId) const
{
    CLUB_ASSERT_MAIN_THREAD("GameData::GetCurrentAuctionForPlayer");
    // The focused map takes precedence over the room. A player found there ends the search, even
    // if the stored auction is null.
    if (CurrentFocusedAuctions) {
        const auto it = CurrentFocusedAuctions->find(playerId);
        if (it != CurrentFocusedAuctions->end()) {
            return it->second;
        }
    }
    if (!CurrentAuctionRoom) {
        return nullptr;
    }
    for (const auto& auction : CurrentAuctionRoom->Auctions) {
        if (auction && auction->Player && auction->Player->Id == playerId) {
            return auction;
        }
    }
    return nullptr;
}

void GameData::UpdateCurrentFocusedAuctionForPlayer(const AuctionRef& updatedAuction)
{
    CLUB_ASSERT_MAIN_THREAD("GameData::UpdateCurrentFocusedAuctionForPlayer");
    if (!updatedAuction || !updatedAuction->Player || !CurrentFocusedAuctions) {
        return;
    }
    const std::string key = updatedAuction->Player->Id;
    const auto it = CurrentFocusedAuctions->find(key);
    if (it != CurrentFocusedAuctions->end()) {
        // An auction that is already focused is replaced quietly: the room is not touched and no
        // event is raised.
        it->second = updatedAuction;
        return;
    }
    // A newly focused auction leaves the room's list, so it is not held in both places. In a room
    // with players 4, 7 and 9, an update for 7 leaves 4 and 9 there and puts 7 in the map.
    if (CurrentAuctionRoom) {
        std::erase_if(CurrentAuctionRoom->Auctions,
            [&key](const AuctionRef& auction) { return auction && auction->Player && auction->Player->Id == key; });
    }
    (*CurrentFocusedAuctions)[key] = updatedAuction;
    // Raised after both containers have changed, so a handler that looks the auction up finds the
    // new one.
    if (Core::events) {
        Core::events->Trigger<EventSystems::Market::AuctionDataReceived>();
    }
}

PlayerRef GameData::GetPlayerByTeamRole(TeamRole role) const
{
    // A role is held by the player whose matching field equals 1; if several have it, the first in
    // squad order wins. Roles without a case here give null, as does a role nobody holds.
    switch (role) {
    case TeamRole::CAPTAIN:
        return FirstPlayer(Squad(), [](const PlayerModel& p) { return p.Captain == 1; });
    case TeamRole::FREE_KICK_SHOOTER:
        return FirstPlayer(Squad(), [](const PlayerModel& p) { return p.FreeKickShooter == 1; });
    case TeamRole::CORNER_SHOOTER:
        return FirstPlayer(Squad(), [](const PlayerModel& p) { return p.FreeKickCorner == 1; });
    case TeamRole::PENALTY_SHOOTER:
        return FirstPlayer(Squad(), [](const PlayerModel& p) { return p.PenaltyShooter == 1; });
    default:
        return nullptr;
    }
}

::CustomizationColorPalette* GameData::GetCustomizationColorPalette() const
{
    return CustomizationColorPalette.Get();
}

void GameData::SetCustomizationColorPalette(::CustomizationColorPalette* palette)
{
    CustomizationColorPalette = platform::engine::Ref<::CustomizationColorPalette>(palette);
}
