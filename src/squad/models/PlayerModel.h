#pragma once

#include "squad/models/CustomizationColor.h"
#include "squad/models/FieldCoordinate.h"
#include "squad/models/PlayerStats.h"

#include <memory>
#include <string>
#include <vector>

class TeamModel;
struct TrainedPlayerModel;

namespace platform::json {
class Reader;
class Writer;
template <typename E>
class EnumNames;
} // namespace platform::json

// The client's copy of one footballer. Lists hold players as shared objects, so a change made
// through the squad, a plate or an event payload is seen by all of them.
class PlayerModel {
public:
    enum class PlayerPosition : int {
        UNDEFINED = 0,
        TUTORIAL_AUCTION = 1,
        GK = 2,
        DC = 3,
        DL = 4,
        DR = 5,
        DMC = 6,
        MC = 7,
        ML = 8,
        MR = 9,
        AMC = 10,
        AML = 11,
        AMR = 12,
        ST = 13,
        BENCH = 14,
        NOT_CALLED = 15,
    };

    enum class Origin : int {
        UNDEFINED = 0,
        CURRENT_CLUB = 1,
        PROMISES = 2,
        OTHER_CLUB = 3,
        AUCTIONS = 4,
        SCOUTING = 5,
        DAILY_PLAYER_OFFER = 6,
        SPECIAL_PLAYER_OFFER = 7,
    };

    // Zero is no member: a fresh record's foot has no name.
    enum class Foot : int {
        Right = 1,
        Left = 2,
        Both = 3,
    };

    // The plain members (SimplifiedTeam, playerStats and the jersey and crest members) are the
    // ones CopyFromPlayerModel leaves alone; every other member is copied.
    std::shared_ptr<TeamModel> SimplifiedTeam;
    std::string Id;
    std::string Uid;
    std::string Name;
    int Age = 0;
    std::string Country;
    std::string City;
    int CityId = 0;
    std::vector<PlayerPosition> Positions;
    std::vector<PlayerPosition> MediumAlertPositions;
    std::vector<PlayerPosition> HighAlertPositions;
    PlayerPosition CurrentPositionInField = PlayerPosition::UNDEFINED;
    ::FieldCoordinate FieldCoordinate;
    int OrderOutOfField = 0;
    int Quality = 0;
    int Height = 0;
    int Weight = 0;
    int Dorsal = 0;
    int Captain = 0;
    int PenaltyShooter = 0;
    int FreeKickShooter = 0;
    int FreeKickCorner = 0;
    float Wage = 0;
    float Value = 0;
    float SoftCoinPrice = 0;
    int HardCoinPrice = 0;
    int Goalkeeper = 0;
    int Defense = 0;
    int Attack = 0;
    int Shooting = 0;
    int FreeKick = 0;
    int Mentality = 0;
    int Passing = 0;
    int Heading = 0;
    int Speed = 0;
    int Stamina = 0;
    int Strength = 0;
    Foot DominantFoot{};
    float Condition = 0;
    int Moral = 0;
    int PendingInjuryDays = 0;
    int PendingBanDays = 0;
    bool BannedDueToRedCard = false;
    bool OneYellowCardAwayToBeBanned = false;
    PlayerStats playerStats;
    float StandingValue = 0;
    int ContractExpireYears = 0;
    float RenewWage = 0;
    float RenewOneTimeBonus = 0;
    float ContractSellNowGain = 0;
    bool OnAuction = false;
    std::string jerseyPatternId;
    CustomizationColor jerseyPrimaryColor{};
    CustomizationColor jerseySecondaryColor{};
    std::string crestPatternId;
    CustomizationColor crestPrimaryColor{};
    CustomizationColor crestSecondaryColor{};
    Origin ServerOrigin = Origin::UNDEFINED;

    bool IsMediumAlertPosition() const;
    bool IsHighAlertPosition() const;
    bool IsInjured() const;
    bool CanPlayNextMatch() const;
    std::string GetPlayerPositionAbbreviation() const;
    void UpdateWithTrainedPlayerValues(const TrainedPlayerModel& t);
    void CopyFromPlayerModel(const PlayerModel& other);
    // The same footballer: equal Uid.
    bool Equals(const PlayerModel* other) const;
    std::string ToString() const;

    // Three-way comparers for sorting lists of players.
    static int StandingValueComparer(const PlayerModel& x, const PlayerModel& y);
    static int DescendingStandingValueComparer(const PlayerModel& x, const PlayerModel& y);
    static int PriceHighestComparer(const PlayerModel& x, const PlayerModel& y);

    // A missing "order_out_of_field" reads as GlobalConsts::INVALID_PLAYER_ORDER_OUT_OF_FIELD.
    static void Read(platform::json::Reader& in, PlayerModel& model);
    // "stats" and "field_coordinate" are always written, "ServerOrigin" as a number.
    static void Write(platform::json::Writer& out, const PlayerModel& model);
    // A list element: a new shared player.
    static void ReadShared(platform::json::Reader& in, std::shared_ptr<PlayerModel>& model);
    static void WriteShared(platform::json::Writer& out, const std::shared_ptr<PlayerModel>& model);

    static const platform::json::EnumNames<PlayerPosition>& PlayerPositionNames();
    static const platform::json::EnumNames<Origin>& OriginNames();
    static const platform::json::EnumNames<Foot>& FootNames();
};
