#pragma once

#include "core/locator/IGameDataView.h"
#include "market/economy/CompromisedEconomyModel.h"
#include "platform/engine/Ref.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamRole.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AuctionBidModel;
class AuctionRoomModel;
class ClubImageCustomizationModel;
class CustomizationColorPalette;
class DailyRewardModel;
class FollowingUsers;
class FriendlyTourModel;
class InboxNotificationsModel;
class LiveMatchStateModel;
class ManagerModel;
class PlayerRecoveryModel;
class PromisesOfferModel;
class ScoutingModel;
class SeasonStatusModel;
class SecondCoachLevels;
class SecondCoachModel;
class SecondCoachesOfferModel;
class ShopModel;
class SinglePlayerAuctionModel;
class SpecialOfferModel;
class SpecialPlayerOfferModel;
class SponsorsOffer;
class StadiumModel;
class TeamModel;

namespace platform::services {
struct CloudUser;
}

// The one in-memory store of the downloaded game state, made anew by each Core::ResetCore. Each
// field is a shared model that the store holds until the field is overwritten; whoever still
// holds the old one keeps a stale copy. Main thread only. The squad is Team's Players in order;
// without a club the squad is empty.
class GameData : public IGameDataView {
public:
    template <class T>
    using Ref = std::shared_ptr<T>;
    template <class T>
    using ListRef = std::shared_ptr<std::vector<std::shared_ptr<T>>>;
    using PlayerRef = std::shared_ptr<PlayerModel>;
    using AuctionRef = std::shared_ptr<SinglePlayerAuctionModel>;

    Ref<TeamModel> Team;
    Ref<PlayerRecoveryModel> PlayerRecoveries;
    Ref<ManagerModel> Manager;
    Ref<platform::services::CloudUser> User;
    Ref<SecondCoachModel> SecondCoach;
    Ref<SecondCoachesOfferModel> SecondCoachesOffer;
    Ref<ShopModel> Shop;
    Ref<StadiumModel> Stadium;
    Ref<PromisesOfferModel> PromisesOffer;
    Ref<LiveMatchStateModel> LiveMatchState;
    Ref<AuctionRoomModel> CurrentAuctionRoom;
    // By player id.
    Ref<std::map<std::string, AuctionRef>> CurrentFocusedAuctions;
    Ref<ScoutingModel> CurrentScouting;
    Ref<::SecondCoachLevels> SecondCoachLevels;
    ListRef<DailyRewardModel> DailyRewards;
    Ref<SpecialOfferModel> SpecialOffer;
    PlayerRef DailyPlayerOffer;
    Ref<SpecialPlayerOfferModel> SpecialPlayerOffer;
    Ref<InboxNotificationsModel> InboxNotifications;
    ListRef<ClubImageCustomizationModel> ClubImageJerseyCustomizations;
    ListRef<ClubImageCustomizationModel> ClubImageCrestCustomizations;
    // A scene component: reads empty once its scene is gone.
    platform::engine::Ref<::CustomizationColorPalette> CustomizationColorPalette;
    Ref<::SponsorsOffer> SponsorsOffer;
    Ref<SeasonStatusModel> SeasonStatus;
    Ref<TeamModel> nextOpponentTeam;
    Ref<FollowingUsers> followingUsers;
    Ref<FriendlyTourModel> CurrentlyDisplayingFriendlyTour;
    // By tour id.
    Ref<std::map<std::string, Ref<FriendlyTourModel>>> AvailableFriendlyTours;

    // Makes the five collections that live as long as the store; every other field starts empty.
    GameData();

    // The first match in squad order; ids are compared exactly.
    PlayerRef GetPlayerById(const std::string& playerId) const;
    PlayerRef GetPlayerByUniqueId(const std::string& playerUid) const;
    // Fresh copies, in squad order; the squad is not touched.
    std::vector<PlayerRef> ClonePlayersList() const;
    float GetTotalPlayerWages() const;
    // Clears each one-yellow-card mark and announces that player at once, in squad order.
    void PreparePlayersForLiveMatch();
    // A random squad player in one of the positions and not left out; every such player may be
    // drawn. Without one, the first squad player; none for an empty squad.
    PlayerRef GetRandomPlayerInPositions(const std::vector<PlayerModel::PlayerPosition>& fieldPositions,
        const std::vector<std::string>* exceptionIds = nullptr) const;
    Ref<ClubImageCustomizationModel> GetCustomizationJerseyById(const std::string& id) const override;
    Ref<ClubImageCustomizationModel> GetCustomizationCrestById(const std::string& id) const override;
    PlayerRef GetTutorialAuctionPlayer() const;
    // Bench and not-called players do not count.
    bool TeamHasPlayersUnavailableForNextMatchInField() const override;

    // The view of the code below the store: each the field of the same name.
    const Ref<TeamModel>& GetTeam() const override { return Team; }
    const Ref<ManagerModel>& GetManager() const override { return Manager; }
    const Ref<StadiumModel>& GetStadium() const override { return Stadium; }
    const Ref<::SponsorsOffer>& GetSponsorsOffer() const override { return SponsorsOffer; }
    const Ref<SeasonStatusModel>& GetSeasonStatus() const override { return SeasonStatus; }
    const Ref<AuctionRoomModel>& GetCurrentAuctionRoom() const override { return CurrentAuctionRoom; }
    const Ref<std::map<std::string, AuctionRef>>& GetCurrentFocusedAuctions() const override
    {
        return CurrentFocusedAuctions;
    }
    Ref<LiveMatchStateModel>& GetLiveMatchState() override { return LiveMatchState; }
    ::CustomizationColorPalette* GetCustomizationColorPalette() const override;
    void SetCustomizationColorPalette(::CustomizationColorPalette* palette) override;
    std::optional<std::size_t> GetUnreadInboxNotificationCount() const override;
    // The user's own bids in focused auctions still running or waiting for their close.
    CompromisedEconomyModel GetCompromisedEconomyInCurrentPlayerAuctions() const;
    Ref<AuctionBidModel> GetCurrentUserBidForAuction(const AuctionRef& auction) const;
    AuctionRef GetCurrentAuctionForPlayer(const std::string& playerId) const;
    // The first update of a player moves the auction out of the room and announces
    // AuctionDataReceived; later ones only replace the focused auction.
    void UpdateCurrentFocusedAuctionForPlayer(const AuctionRef& updatedAuction);
    PlayerRef GetPlayerByTeamRole(TeamRole role) const;

private:
    const std::vector<PlayerRef>& Squad() const;
};
