/*
 * Turns a club into JSON and back, and changes its balances, rating and calendar in memory.
 * AddEconomy picks a balance by item and passes the amount to the matching Add method, which
 * stores the new sum and then raises TeamEconomyBalanceUpdated. Hard coins are the exception: they
 * are read and changed on the manager that Core::GameDataView() gives, not on this object's
 * Manager. Read and Write use the same keys, so a field added to one needs its twin in the other.
 * Reading a new calendar list also drops the calendar object built on the old one.
 */
#include "squad/models/TeamModel.h"

#include "competitions/calendar/CalendarModel.h"
#include "competitions/competitions/CompetitionModel.h"
#include "competitions/matches/MatchModel.h"
#include "core/economy/EconomyItem.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/log/Log.h"
#include "platform/json/Reader.h"
#include "platform/json/Writer.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/PlayerModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

using platform::json::EnumNames;
using platform::json::FieldState;
using platform::json::Reader;
using platform::json::Writer;

namespace {

// A balance never wraps around: a sum beyond the integer range stays at its end.
int SaturatingAdd(int balance, int amount)
{
    // Two ints cannot overflow a 64-bit sum: 2147483600 + 100 gives 2147483700, which the clamp
    // below brings back to 2147483647. Added as plain ints, the same sum would be undefined
    // behaviour.
    const std::int64_t sum = std::int64_t{balance} + amount;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Cut toward zero; NaN is nothing and a float beyond the integer range stays at its end.
int Truncate(float amount)
{
    // NaN has to go first: it compares false with both limits below and would reach the cast,
    // which is undefined for it.
    if (std::isnan(amount)) {
        return 0;
    }
    // 2.9 becomes 2 and -2.9 becomes -2. The work is done in double because a float cannot hold
    // 2147483647 exactly; it would round to 2147483648 and blur the upper limit.
    const double cut = std::trunc(static_cast<double>(amount));
    // Both limits are tested before the cast, since converting a value outside the int range is
    // undefined. The infinities end here too.
    if (cut <= std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    if (cut >= std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(cut);
}

// Raised after a balance is stored, without saying which balance changed or by how much, so a
// listener has to read the values itself. Without an event system the change still stands and
// nobody is told.
void Announce()
{
    if (Core::events) {
        Core::events->Trigger<EventSystems::TeamEconomyBalanceUpdated>();
    }
}

// The tactics travel as numbers: any number the server sends stands, as it did before.
template <class E>
void ReadNumber(Reader& in, std::string_view key, E& member)
{
    // The number passes through a plain int, and the member changes only when one was read. A
    // "tactica_effort" of 4 becomes High, while 9 is kept as 9 although no enumerator has that
    // value; the enums are based on int, so the cast is well defined.
    int number = 0;
    if (in.Read(key, number) == FieldState::READ) {
        member = static_cast<E>(number);
    }
}

void ReadManager(Reader& in, std::shared_ptr<ManagerModel>& member)
{
    // Asking for the key first spares building a ManagerModel for a record that has none.
    if (!in.Has("manager")) {
        return;
    }
    auto manager = std::make_shared<ManagerModel>();
    // A manager that was read replaces the pointer, not the contents of the old object, so whoever
    // shares the old manager keeps it unchanged.
    if (in.ReadObject("manager", *manager, &ManagerModel::Read) == FieldState::READ) {
        member = std::move(manager);
    }
}

} // namespace

// A missing data view and a missing manager both give 0, which a caller cannot tell from a manager
// without coins.
int TeamModel::HardCoinBalance() const
{
    const IGameDataView* store = Core::GameDataView();
    if (!store || !store->GetManager()) {
        return 0;
    }
    return store->GetManager()->HardCoinBalance;
}

// Null entries count neither in the sum nor in the number of players, so they do not pull the mean
// down: qualities 70, null and 80 give 150 / 2 = 75. The rating is stored, not worked out on
// demand, so a change to Players shows only after another call.
void TeamModel::UpdateGeneralRating()
{
    double sum = 0;
    int count = 0;
    for (const auto& player : Players) {
        if (player) {
            sum += player->Quality;
            ++count;
        }
    }
    // The count is tested before the division, because 0.0 / 0 would store NaN as the rating.
    GeneralRating = count == 0 ? 0.0F : static_cast<float>(sum / count);
}

void TeamModel::AddCash(float cashToAdd)
{
    // Soft coins are a float and are neither cut nor clamped, unlike the other balances: 10.5 plus
    // 0.75 is 11.25. A negative amount takes coins away.
    SoftCoinsBalance += cashToAdd;
    Announce();
}

void TeamModel::AddHardCoin(int hardCoinToAdd)
{
    const IGameDataView* store = Core::GameDataView();
    // Without a manager there is nowhere to keep the coins, so the amount is dropped with a
    // warning and no event is raised.
    if (!store || !store->GetManager()) {
        Log::Warning("[TeamModel] There is no manager to add hard coins to.");
        return;
    }
    // A reference, so that the sum lands in the manager's own field, the one HardCoinBalance()
    // reads, and not in a local copy.
    auto& balance = store->GetManager()->HardCoinBalance;
    balance = SaturatingAdd(balance, hardCoinToAdd);
    Announce();
}

void TeamModel::AddConditionBalance(int amount)
{
    // The new sum is stored before the announcement, so a listener that reads the balance during
    // the event finds the new value. The injury and morale methods below keep the same order.
    ConditionConsumibleBalance = SaturatingAdd(ConditionConsumibleBalance, amount);
    Announce();
}

void TeamModel::AddInjuryBalance(int amount)
{
    InjuryConsumibleBalance = SaturatingAdd(InjuryConsumibleBalance, amount);
    Announce();
}

void TeamModel::AddMoraleBalance(int amount)
{
    MoralConsumibleBalance = SaturatingAdd(MoralConsumibleBalance, amount);
    Announce();
}

// Hard coins and consumables lose their fraction here, soft coins keep it: an amount of 2.9 adds 2
// hard coins but 2.9 soft coins. The Add methods announce the change themselves, so this one must
// not do it again.
void TeamModel::AddEconomy(EconomyItem item, float amount)
{
    switch (item) {
    case EconomyItem::HARD_COIN:
        AddHardCoin(Truncate(amount));
        return;
    case EconomyItem::SOFT_COIN:
        AddCash(amount);
        return;
    case EconomyItem::CONSUMIBLE_INJURY:
        AddInjuryBalance(Truncate(amount));
        return;
    case EconomyItem::CONSUMIBLE_MORALE:
        AddMoraleBalance(Truncate(amount));
        return;
    case EconomyItem::CONSUMIBLE_CONDITION:
        AddConditionBalance(Truncate(amount));
        return;
    }
    // Reached only by an item without a case above, since each case returns. No balance changes
    // and no event is raised. An item that has no name either is logged by its number.
    const auto name = EconomyItemNames().Name(item);
    Log::Warning("[TeamModel] You are trying to add "
        + (name ? std::string(*name) : std::to_string(static_cast<int>(item)))
        + " but is not in the AddEconomy method.");
}

std::string TeamModel::GetDisplayableStadiumName() const
{
    // all_of is true for an empty range, so an empty name and one made of spaces both count as
    // blank; a club called Rovers then shows "Rovers Arena". The unsigned char matters because
    // isspace is undefined for negative values, which bytes beyond ASCII can be where char is
    // signed.
    const bool blank
        = std::all_of(StadiumName.begin(), StadiumName.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    return blank ? Name + " Arena" : StadiumName;
}

std::shared_ptr<CompetitionModel> TeamModel::GetCompetition(CompetitionType type) const
{
    // Null entries are passed over before Type is read. The caller gets shared ownership of the
    // entry, so changes made through the result show in this club's list as well.
    const auto found = std::find_if(Competitions.begin(), Competitions.end(),
        [type](const auto& competition) { return competition && competition->Type == type; });
    return found == Competitions.end() ? nullptr : *found;
}

CalendarModel& TeamModel::Calendar()
{
    // Built once over the current list; later calls return the same object until Read takes in
    // another list.
    if (!calendar) {
        calendar = std::make_shared<CalendarModel>(CalendarMatches);
    }
    // A calendar that started its own list (a first match inserted) hands it to the record.
    if (!CalendarMatches) {
        // From here on the club and its calendar share one list, so matches inserted through the
        // calendar also reach Write. The handover happens inside a call to Calendar() and is tried
        // again on each call while CalendarMatches is null.
        CalendarMatches = calendar->Matches;
    }
    return *calendar;
}

std::string TeamModel::ToString() const
{
    // The creation date is optional; without one the text simply ends after "since ".
    const std::string since = CreationDate ? platform::json::FormatDateTime(*CreationDate) : "";
    return "Team (" + Id + " - " + Name + " - " + CountryCode + " since " + since + ")";
}

int TeamModel::TeamStandingComparer(const TeamModel& x, const TeamModel& y)
{
    // Position 1 against 4 gives -1, 4 against 1 gives 1, and equal positions give 0. Comparing
    // instead of subtracting cannot overflow.
    return x.Position < y.Position ? -1 : (y.Position < x.Position ? 1 : 0);
}

// Members held by pointer (manager, last match, calendar list) are read into fresh objects and
// swapped in only on READ. When such a part is not read, the model keeps what it had, which
// matters when reading over a club already in use.
void TeamModel::Read(Reader& in, TeamModel& model)
{
    ReadManager(in, model.Manager);
    in.Read("id", model.Id);
    in.ReadList("competitions", model.Competitions, &CompetitionModel::ReadShared);
    in.Read("name", model.Name);
    in.Read("iso_country", model.CountryCode);
    in.Read("user_id", model.UserId);
    in.Read("general_rating", model.GeneralRating);
    in.Read("create_date", model.CreationDate);
    in.Read("level", model.Level);
    in.Read("current_second_coach_id", model.CurrentSecondCoachId);
    in.Read("number_of_signed_sponsors", model.NumberOfSignedSponsors);
    in.ReadList("players", model.Players, &PlayerModel::ReadShared);
    in.Read("stadium_name", model.StadiumName);
    in.Read("aggregate_defense", model.AggregateDefense);
    in.Read("aggregate_midfield", model.AggregateMidfield);
    in.Read("aggregate_attack", model.AggregateAttack);
    auto lastMatch = std::make_shared<MatchModel>();
    if (in.ReadObject("last_match", *lastMatch, &MatchModel::Read) == platform::json::FieldState::READ) {
        model.LastMatch = std::move(lastMatch);
    }
    in.ReadList("last_matches", model.LastMatches,
        [](Reader& element, LastMatchesResult& item) { element.Get(item, LastMatchesResultNames()); });
    // A separate list, so a calendar that is not read leaves both the old matches and the calendar
    // built on them in place.
    auto matches = std::make_shared<std::vector<std::shared_ptr<MatchModel>>>();
    if (in.ReadList("calendar", *matches, &MatchModel::ReadShared) == platform::json::FieldState::READ) {
        model.CalendarMatches = std::move(matches);
        // The kept calendar was made for the previous list and would go on working on it. Dropping
        // it makes the next Calendar() call build one on the new matches; a reference taken from
        // Calendar() earlier must be fetched again.
        model.calendar.reset();
    }
    in.ReadList("squad_formation", model.SquadFormation, &FieldCoordinate::Read);
    in.Read("position", model.Position);
    in.Read("position_previous_round", model.PreviousPosition);
    in.Read("soft_coins", model.SoftCoinsBalance);
    in.Read("injury_consumible_balance", model.InjuryConsumibleBalance);
    in.Read("condition_consumible_balance", model.ConditionConsumibleBalance);
    in.Read("moral_consumible_balance", model.MoralConsumibleBalance);
    in.Read("value_team", model.Value);
    in.Read("stadium_price_tickets", model.TicketPrice);
    // A tactic missing from the record keeps its value, which is 0 in a fresh model and matches
    // none of the named settings.
    ReadNumber(in, "tactica_effort", model.Intensity);
    ReadNumber(in, "tactica_style", model.StyleOfPlay);
    ReadNumber(in, "tactica_pressure", model.Pressure);
    ReadNumber(in, "tactica_tackling", model.Tackling);
    ReadNumber(in, "tactica_shooting", model.Shooting);
    ReadNumber(in, "tactica_offside", model.PlayOffsideTrap);
    in.ReadObject("season_stats", model.SeasonStats, &TeamStatsModel::Read);
    in.ReadObject("all_time_stats", model.AllTimeStats, &TeamStatsModel::Read);
    in.Read("required_trainings", model.RequiredTrainings);
    in.Read("training_boost_attack", model.TrainingBoostAttack);
    in.Read("training_boost_defense", model.TrainingBoostDefense);
    in.Read("training_boost_possession", model.TrainingBoostPossession);
    in.Read("training_boost_condition", model.TrainingBoostCondition);
    in.Read("crest_customization_id", model.CrestCustomizationId);
    in.Read("crest_primary_color", model.CrestPrimaryColor, CustomizationColorNames());
    in.Read("crest_secondary_color", model.CrestSecondaryColor, CustomizationColorNames());
    in.Read("local_jersey_customization_id", model.LocalJerseyCustomizationId);
    in.Read("local_jersey_primary_color", model.LocalJerseyPrimaryColor, CustomizationColorNames());
    in.Read("local_jersey_secondary_color", model.LocalJerseySecondaryColor, CustomizationColorNames());
    in.Read("away_jersey_customization_id", model.AwayJerseyCustomizationId);
    in.Read("away_jersey_primary_color", model.AwayJerseyPrimaryColor, CustomizationColorNames());
    in.Read("away_jersey_secondary_color", model.AwayJerseySecondaryColor, CustomizationColorNames());
}

void TeamModel::Write(Writer& out, const TeamModel& model)
{
    // These two helpers keep the conversions in one place: strings go out as string_view, and
    // tactics as their int, so an Intensity of High is written as 4 and an unset one as 0.
    const auto text
        = [&out](std::string_view key, const std::string& value) { out.Write(key, std::string_view(value)); };
    const auto number = [&out](std::string_view key, auto value) { out.Write(key, static_cast<int>(value)); };
    // A missing manager leaves its key out, and Read treats an absent key as "keep what is there".
    // The last match and the calendar below follow the same rule.
    if (model.Manager) {
        out.WriteObject("manager", *model.Manager, &ManagerModel::Write);
    }
    text("id", model.Id);
    out.WriteList("competitions", model.Competitions, &CompetitionModel::WriteShared);
    text("name", model.Name);
    text("iso_country", model.CountryCode);
    text("user_id", model.UserId);
    out.Write("general_rating", model.GeneralRating);
    out.Write("create_date", model.CreationDate);
    out.Write("level", model.Level);
    text("current_second_coach_id", model.CurrentSecondCoachId);
    out.Write("number_of_signed_sponsors", model.NumberOfSignedSponsors);
    out.WriteList("players", model.Players, &PlayerModel::WriteShared);
    text("stadium_name", model.StadiumName);
    out.Write("aggregate_defense", model.AggregateDefense);
    out.Write("aggregate_midfield", model.AggregateMidfield);
    out.Write("aggregate_attack", model.AggregateAttack);
    if (model.LastMatch) {
        out.WriteObject("last_match", *model.LastMatch, &MatchModel::Write);
    }
    // Results are written by number, so a loss followed by a win goes out as 0 and 2, and None as
    // -1.
    out.WriteList("last_matches", model.LastMatches,
        [](Writer& element, const LastMatchesResult& item) { element.Set(static_cast<int>(item)); });
    // Only a null list leaves the key out. An empty one still goes to WriteList, which keeps "no
    // calendar" apart from "a calendar without matches".
    if (model.CalendarMatches) {
        out.WriteList("calendar", *model.CalendarMatches, &MatchModel::WriteShared);
    }
    out.WriteList("squad_formation", model.SquadFormation, &FieldCoordinate::Write);
    out.Write("position", model.Position);
    out.Write("position_previous_round", model.PreviousPosition);
    out.Write("soft_coins", model.SoftCoinsBalance);
    out.Write("injury_consumible_balance", model.InjuryConsumibleBalance);
    out.Write("condition_consumible_balance", model.ConditionConsumibleBalance);
    out.Write("moral_consumible_balance", model.MoralConsumibleBalance);
    out.Write("value_team", model.Value);
    out.Write("stadium_price_tickets", model.TicketPrice);
    number("tactica_effort", model.Intensity);
    number("tactica_style", model.StyleOfPlay);
    number("tactica_pressure", model.Pressure);
    number("tactica_tackling", model.Tackling);
    number("tactica_shooting", model.Shooting);
    number("tactica_offside", model.PlayOffsideTrap);
    out.WriteObject("season_stats", model.SeasonStats, &TeamStatsModel::Write);
    out.WriteObject("all_time_stats", model.AllTimeStats, &TeamStatsModel::Write);
    out.Write("required_trainings", model.RequiredTrainings);
    out.Write("training_boost_attack", model.TrainingBoostAttack);
    out.Write("training_boost_defense", model.TrainingBoostDefense);
    out.Write("training_boost_possession", model.TrainingBoostPossession);
    out.Write("training_boost_condition", model.TrainingBoostCondition);
    text("crest_customization_id", model.CrestCustomizationId);
    out.Write("crest_primary_color", model.CrestPrimaryColor, CustomizationColorNames());
    out.Write("crest_secondary_color", model.CrestSecondaryColor, CustomizationColorNames());
    text("local_jersey_customization_id", model.LocalJerseyCustomizationId);
    out.Write("local_jersey_primary_color", model.LocalJerseyPrimaryColor, CustomizationColorNames());
    out.Write("local_jersey_secondary_color", model.LocalJerseySecondaryColor, CustomizationColorNames());
    text("away_jersey_customization_id", model.AwayJerseyCustomizationId);
    out.Write("away_jersey_primary_color", model.AwayJerseyPrimaryColor, CustomizationColorNames());
    out.Write("away_jersey_secondary_color", model.AwayJerseySecondaryColor, CustomizationColorNames());
}

const EnumNames<TeamModel::LastMatchesResult>& TeamModel::LastMatchesResultNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and does not depend on the order in which files set up their globals.
    static const EnumNames<LastMatchesResult> names{{LastMatchesResult::None, "None"},
        {LastMatchesResult::Lose, "Lose"}, {LastMatchesResult::Draw, "Draw"}, {LastMatchesResult::Win, "Win"}};
    return names;
}
