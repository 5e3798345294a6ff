#pragma once

#include "squad/models/CustomizationColor.h"
#include "squad/models/FieldCoordinate.h"
#include "squad/models/TeamStatsModel.h"

#include "core/time/DateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CalendarModel;
class CompetitionModel;
class ManagerModel;
class MatchModel;
class PlayerModel;
enum class CompetitionType : int;
enum class EconomyItem : int;

namespace platform::json {
class Reader;
class Writer;
template <typename E>
class EnumNames;
} // namespace platform::json

// The client's copy of one club. The user's club also carries the soft-coin and consumable
// balances; its hard coins live on the manager record of GameData.
class TeamModel {
public:
    // The tactics travel as their numbers and start at 1; zero is a fresh record's "not set".
    enum class TacticalIntensity : int { VeryLow = 1, Low = 2, Normal = 3, High = 4, VeryHigh = 5 };
    enum class TacticalStyleOfPlay : int { ShortPass = 1, LongPass = 2, Mixed = 3 };
    enum class TacticalPressure : int { Attack = 1, Normal = 2, Defense = 3 };
    enum class TacticalTackling : int { HardTackling = 1, NormalTackling = 2, SoftTackling = 3 };
    enum class TacticalShooting : int { Anywhere = 1, NearArea = 2, CertainGoal = 3 };
    enum class TacticalPlayOffsideTrap : int { Yes = 1, No = 2 };
    enum class LastMatchesResult : int { None = -1, Lose = 0, Draw = 1, Win = 2 };

    std::shared_ptr<ManagerModel> Manager;
    std::string Id;
    // The competitions the club plays, by id and type.
    std::vector<std::shared_ptr<CompetitionModel>> Competitions;
    std::string Name;
    std::string CountryCode;
    std::string UserId;
    float GeneralRating = 0;
    std::optional<DateTime> CreationDate;
    int Level = 0;
    std::string CurrentSecondCoachId;
    int NumberOfSignedSponsors = 0;
    std::vector<std::shared_ptr<PlayerModel>> Players;
    std::string StadiumName;
    float AggregateDefense = 0;
    float AggregateMidfield = 0;
    float AggregateAttack = 0;
    std::shared_ptr<MatchModel> LastMatch;
    std::vector<LastMatchesResult> LastMatches;
    // The match list ("calendar"); absent when the record had none. Calendar() works on this list.
    std::shared_ptr<std::vector<std::shared_ptr<MatchModel>>> CalendarMatches;
    std::vector<FieldCoordinate> SquadFormation;
    int Position = 0;
    int PreviousPosition = 0;
    float SoftCoinsBalance = 0;
    int InjuryConsumibleBalance = 0;
    int ConditionConsumibleBalance = 0;
    int MoralConsumibleBalance = 0;
    float Value = 0;
    int TicketPrice = 0;
    TacticalIntensity Intensity{};
    TacticalStyleOfPlay StyleOfPlay{};
    TacticalPressure Pressure{};
    TacticalTackling Tackling{};
    TacticalShooting Shooting{};
    TacticalPlayOffsideTrap PlayOffsideTrap{};
    std::optional<TeamStatsModel> SeasonStats;
    std::optional<TeamStatsModel> AllTimeStats;
    int RequiredTrainings = 0;
    float TrainingBoostAttack = 0;
    float TrainingBoostDefense = 0;
    float TrainingBoostPossession = 0;
    float TrainingBoostCondition = 0;
    std::string CrestCustomizationId;
    CustomizationColor CrestPrimaryColor{};
    CustomizationColor CrestSecondaryColor{};
    std::string LocalJerseyCustomizationId;
    CustomizationColor LocalJerseyPrimaryColor{};
    CustomizationColor LocalJerseySecondaryColor{};
    std::string AwayJerseyCustomizationId;
    CustomizationColor AwayJerseyPrimaryColor{};
    CustomizationColor AwayJerseySecondaryColor{};

    // Made on first use from CalendarMatches and kept.
    CalendarModel& Calendar();

    // The hard coins of GameData's manager, whatever club this is; 0 without one.
    int HardCoinBalance() const;

    // The mean Quality of the squad; 0 for a club without players.
    void UpdateGeneralRating();
    // Each change of a balance announces TeamEconomyBalanceUpdated.
    void AddCash(float cashToAdd);
    void AddHardCoin(int hardCoinToAdd);
    void AddConditionBalance(int amount);
    void AddInjuryBalance(int amount);
    void AddMoraleBalance(int amount);
    // Whole-number balances take the amount cut toward zero.
    void AddEconomy(EconomyItem item, float amount);
    std::string GetDisplayableStadiumName() const;
    // The first competition of that type; none without one.
    std::shared_ptr<CompetitionModel> GetCompetition(CompetitionType type) const;
    std::string ToString() const;

    // Three-way, by league position, lowest first.
    static int TeamStandingComparer(const TeamModel& x, const TeamModel& y);

    static void Read(platform::json::Reader& in, TeamModel& model);
    static void Write(platform::json::Writer& out, const TeamModel& model);

    static const platform::json::EnumNames<LastMatchesResult>& LastMatchesResultNames();

private:
    std::shared_ptr<CalendarModel> calendar;
};
