/*
 * Defines the messages that announce new or changed game data, one struct for each kind of news.
 * The struct's type says what happened and its fields, if it has any, carry the result. Models are
 * held by shared pointer, so copying a message copies the pointer and its receivers see the same
 * model object.
 */
#pragma once

#include <memory>
#include <vector>

// Declarations are enough here because a shared pointer can hold and copy an incomplete type; code
// that reads a model must include its own header.
class PlayerModel;
class TeamModel;
class TrainingResultModel;
class CompetitionModel;
class MatchModel;
class PlayerRecoveryResultModel;
class SecondCoachModel;
class SecondCoachesOfferModel;
class ConsumiblePurchaseResultModel;
class SponsorModel;
class PromisesOfferModel;
class StadiumUpdateResultModel;
class LiveMatchSocketSynchModel;
class PlayerUpdateModel;
class DailyPlayerOfferModel;
class ClubImageCustomizationPurchaseResultModel;
class ServerTimeModel;
class FinancesModel;

namespace EventSystems::DataReceived {

struct PlayerDataReceived {
    std::shared_ptr<PlayerModel> Player;
};

struct TrainingResultDataReceived {
    std::shared_ptr<TrainingResultModel> TrainingResult;
};

struct GameDataReceived {
    // Has no default value, so the sender must set it: a plain local variable of this type would
    // hold an indeterminate value.
    bool Success;
};

struct LeagueDataReceived {
    std::shared_ptr<CompetitionModel> League;
};

// Carries the same payload type as LeagueDataReceived; only the separate struct type lets a
// handler tell the two apart.
struct OthersLeagueDataReceived {
    std::shared_ptr<CompetitionModel> League;
};

struct MatchDataReceived {
    std::shared_ptr<MatchModel> Match;
};

struct PlayerRecoveryResultDataReceived {
    std::shared_ptr<PlayerRecoveryResultModel> PlayerRecoveryResult;
};

struct SecondCoachDataReceived {
    std::shared_ptr<SecondCoachModel> SecondCoach;
};

struct SecondCoachOfferDataReceived {
    std::shared_ptr<SecondCoachesOfferModel> SecondCoachesOffer;
};

struct ConsumiblePurchaseDataReceived {
    std::shared_ptr<ConsumiblePurchaseResultModel> ConsumiblePurchase;
};

// The list is copied with the message, but its elements still point to the shared models. An empty
// list is a valid value.
struct SponsorsDataReceived {
    std::vector<std::shared_ptr<SponsorModel>> Sponsors;
};

struct SponsorsUpdateDataReceived {
    std::shared_ptr<SponsorModel> UpdatedSponsor;
};

struct PromisesOfferDataReceived {
    std::shared_ptr<PromisesOfferModel> promisesOffer;
};

struct PlayerPurchased {
    std::shared_ptr<PlayerModel> purchasedPlayer;
};

// Empty on purpose of its type: the arrival itself is the news, and a handler must get any details
// elsewhere.
struct PlayerSquadUpdated {};

struct TeamFetchedFromOtherPlayer {
    std::shared_ptr<TeamModel> fetchedTeam;
};

struct NextOpponentTeamCached {};

struct UserTeamDataUpdated {
    std::shared_ptr<TeamModel> teamModel;
};

struct StadiumDataReceived {};

struct StadiumUpgradeDataReceived {
    std::shared_ptr<StadiumUpdateResultModel> StadiumUpdateResult;
};

struct PromisePurchased {};

struct LiveMatchStateUpdated {};

struct LiveMatchDataReceived {
    std::shared_ptr<LiveMatchSocketSynchModel> synchData;
};

struct PlayerRenewed {
    // The leading :: names the global class, because the field has the same name and would
    // otherwise hide it within the struct. The three auction and sale messages below follow the
    // same pattern.
    std::shared_ptr<::PlayerUpdateModel> PlayerUpdateModel;
};

struct PlayerPutOnAuction {
    std::shared_ptr<::PlayerUpdateModel> PlayerUpdateModel;
};

struct PlayerCancelOnAuction {
    std::shared_ptr<::PlayerUpdateModel> PlayerUpdateModel;
};

struct PlayerSold {
    std::shared_ptr<::PlayerUpdateModel> PlayerUpdateModel;
};

struct CalendarDataReceived {};

struct DailyPlayerOfferDataReceived {
    std::shared_ptr<DailyPlayerOfferModel> DailyPlayerOffer;
};

struct ClubImageCustomizationImageDataUpdated {
    std::shared_ptr<ClubImageCustomizationPurchaseResultModel> ClubImageCustomizationPurchaseResult;
};

struct TimeSynchronizationReceived {
    std::shared_ptr<ServerTimeModel> TimeReceived;
};

struct AfterMatchUpdateDataRecieved {};

struct FinancesDataRecieved {
    std::shared_ptr<FinancesModel> Finances;
};

// Has the same shape as UserSearchResultReceived, so a handler for one must not be given the other
// in its place.
struct FollowingUsersReceived {
    std::vector<std::shared_ptr<TeamModel>> UserTeams;
};

struct UserSearchResultReceived {
    std::vector<std::shared_ptr<TeamModel>> UserTeams;
};

} // namespace EventSystems::DataReceived
