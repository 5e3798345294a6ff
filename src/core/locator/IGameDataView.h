#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

class AuctionRoomModel;
class ClubImageCustomizationModel;
class CustomizationColorPalette;
class LiveMatchStateModel;
class ManagerModel;
class SeasonStatusModel;
class SinglePlayerAuctionModel;
class SponsorsOffer;
class StadiumModel;
class TeamModel;

// What the models and screens below the game-data store read of it, so that they need not include
// the store, which knows every model. GameData implements it; Core::GameDataView() is the store of
// the moment. Each Get answers the store's field of the same name.
class IGameDataView {
public:
    virtual ~IGameDataView() = default;

    virtual const std::shared_ptr<TeamModel>& GetTeam() const = 0;
    virtual const std::shared_ptr<ManagerModel>& GetManager() const = 0;
    virtual const std::shared_ptr<StadiumModel>& GetStadium() const = 0;
    virtual const std::shared_ptr<SponsorsOffer>& GetSponsorsOffer() const = 0;
    virtual const std::shared_ptr<SeasonStatusModel>& GetSeasonStatus() const = 0;
    virtual const std::shared_ptr<AuctionRoomModel>& GetCurrentAuctionRoom() const = 0;
    virtual const std::shared_ptr<std::map<std::string, std::shared_ptr<SinglePlayerAuctionModel>>>&
    GetCurrentFocusedAuctions() const
        = 0;
    // The tutorial sets a live-match state of its own where the store holds none.
    virtual std::shared_ptr<LiveMatchStateModel>& GetLiveMatchState() = 0;
    virtual bool TeamHasPlayersUnavailableForNextMatchInField() const = 0;
    // The inbox's unread messages; none without an inbox.
    virtual std::optional<std::size_t> GetUnreadInboxNotificationCount() const = 0;
    // The pattern with the id, else the first pattern; none for an empty or absent list.
    virtual std::shared_ptr<ClubImageCustomizationModel> GetCustomizationJerseyById(const std::string& id) const = 0;
    virtual std::shared_ptr<ClubImageCustomizationModel> GetCustomizationCrestById(const std::string& id) const = 0;
    // The scene's palette; none once it is gone.
    virtual CustomizationColorPalette* GetCustomizationColorPalette() const = 0;
    virtual void SetCustomizationColorPalette(CustomizationColorPalette* palette) = 0;
};
