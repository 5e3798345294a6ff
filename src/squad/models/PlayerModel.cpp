/*
 * Carries players between JSON and memory and holds the rules that work on a single player. Read
 * and Write both walk the one key table in Members, each through its own adapter, ReadIo or
 * WriteIo, which decides how a kind of member is treated. Reading marks an absent bench order with
 * a sentinel, and CopyFromPlayerModel later relies on that mark to keep the order it already had.
 * The enum name tables serve the JSON code as well as the display text.
 */
#include "squad/models/PlayerModel.h"

#include "club/training/TrainedPlayerModel.h"
#include "core/locator/Core.h"
#include "core/settings/GlobalConsts.h"
#include "core/text/LocalizationManager.h"
#include "platform/json/Reader.h"
#include "platform/json/Writer.h"
#include "squad/models/TeamModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

using platform::json::EnumForm;
using platform::json::EnumNames;
using platform::json::FieldState;
using platform::json::Reader;
using platform::json::Writer;

namespace {

using Position = PlayerModel::PlayerPosition;

// Each element is looked up by name in the same table that WritePositions uses.
void ReadPositions(Reader& in, std::string_view key, std::vector<Position>& member)
{
    in.ReadList(
        key, member, [](Reader& element, Position& item) { element.Get(item, PlayerModel::PlayerPositionNames()); });
}

// Writes positions by name, with the number as a fallback.
void WritePositions(Writer& out, std::string_view key, const std::vector<Position>& member)
{
    out.WriteList(key, member, [](Writer& element, const Position& item) {
        const auto name = PlayerModel::PlayerPositionNames().Name(item);
        if (name) {
            element.Set(*name);
        } else {
            // A value outside the table, such as 99, goes out as the number 99, so the written
            // list keeps its length and order.
            element.Set(static_cast<int>(item));
        }
    });
}

// The members under their keys, in declaration order, for reading and writing alike.
template <class Io, class Model>
void Members(Io& io, Model& model)
{
    // Overload resolution on io picks the treatment: a plain call for simple values, a call with a
    // name table for enums, and Object, Positions or Order for the special cases. Any new kind of
    // call needs a counterpart in both ReadIo and WriteIo, since this template is instantiated
    // with each.
    io.Object("simplified_team", model.SimplifiedTeam);
    io("id", model.Id);
    io("uid", model.Uid);
    io("name", model.Name);
    io("age", model.Age);
    io("nationality_iso_code", model.Country);
    io("city", model.City);
    io("city_id", model.CityId);
    io.Positions("positions", model.Positions);
    io.Positions("medium_alert_positions", model.MediumAlertPositions);
    io.Positions("high_alert_positions", model.HighAlertPositions);
    io("current_position", model.CurrentPositionInField, PlayerModel::PlayerPositionNames());
    io.Object("field_coordinate", model.FieldCoordinate);
    // Order rather than a plain call, because a missing value has to be told apart from a sent
    // one.
    io.Order("order_out_of_field", model.OrderOutOfField);
    io("quality", model.Quality);
    io("height", model.Height);
    io("weight", model.Weight);
    io("dorsal", model.Dorsal);
    io("is_captain", model.Captain);
    io("penalty_shooter", model.PenaltyShooter);
    io("is_freekick_shooter", model.FreeKickShooter);
    io("is_corner_shooter", model.FreeKickCorner);
    io("wage", model.Wage);
    io("value", model.Value);
    io("soft_coins", model.SoftCoinPrice);
    io("hard_coins", model.HardCoinPrice);
    io("goalkeeper_skill", model.Goalkeeper);
    io("defensive_skill", model.Defense);
    io("attacking_skill", model.Attack);
    io("shooting_skill", model.Shooting);
    io("freekick_skill", model.FreeKick);
    io("mentality_skill", model.Mentality);
    io("passing_skill", model.Passing);
    io("heading_skill", model.Heading);
    io("speed_skill", model.Speed);
    io("stamina_skill", model.Stamina);
    io("strength_skill", model.Strength);
    io("foot", model.DominantFoot, PlayerModel::FootNames());
    io("condition", model.Condition);
    io("moral", model.Moral);
    // Not a pure day count: IsInjured also takes -1 as injured.
    io("injury_penalty", model.PendingInjuryDays);
    io("ban_penalty", model.PendingBanDays);
    io("red_card", model.BannedDueToRedCard);
    io("yellow_card", model.OneYellowCardAwayToBeBanned);
    io.Object("stats", model.playerStats);
    io("standing_value", model.StandingValue);
    io("contract_exp", model.ContractExpireYears);
    io("contract_renew_wage", model.RenewWage);
    io("contract_renew_one_time_bonus", model.RenewOneTimeBonus);
    io("contract_sell_now_gain", model.ContractSellNowGain);
    io("on_auction", model.OnAuction);
    io("jersey_pattern_id", model.jerseyPatternId);
    io("jersey_primary_color", model.jerseyPrimaryColor, CustomizationColorNames());
    io("jersey_secondary_color", model.jerseySecondaryColor, CustomizationColorNames());
    io("crest_pattern_id", model.crestPatternId);
    io("crest_primary_color", model.crestPrimaryColor, CustomizationColorNames());
    io("crest_secondary_color", model.crestSecondaryColor, CustomizationColorNames());
    // The NUMBER form steers the writer alone, which sends OTHER_CLUB as 3; ReadIo ignores the
    // argument.
    io("ServerOrigin", model.ServerOrigin, PlayerModel::OriginNames(), EnumForm::NUMBER);
}

// Adapts a Reader to the calls in Members. It holds a reference, so it must not outlive the Read
// call that creates it.
struct ReadIo {
    Reader& in;

    template <class T>
    void operator()(std::string_view key, T& member)
    {
        in.Read(key, member);
    }
    // The unnamed last parameter is there so that one call in Members fits both adapters.
    template <class E>
    void operator()(std::string_view key, E& member, const EnumNames<E>& names, EnumForm = EnumForm::NAME)
    {
        in.Read(key, member, names);
    }
    void Positions(std::string_view key, std::vector<Position>& member) { ReadPositions(in, key, member); }
    void Object(std::string_view key, std::shared_ptr<TeamModel>& member)
    {
        // Without the key no TeamModel is allocated, and the member keeps its value.
        if (!in.Has(key)) {
            return;
        }
        // The team is read into a new object and put in place only after a successful read. A null
        // or unreadable value therefore leaves the old pointer, and others who share the old team
        // do not see it change.
        std::shared_ptr<TeamModel> team = std::make_shared<TeamModel>();
        if (in.ReadObject(key, *team, &TeamModel::Read) == FieldState::READ) {
            member = std::move(team);
        }
    }
    template <class T>
    void Object(std::string_view key, T& member)
    {
        in.ReadObject(key, member, &T::Read);
    }
    void Order(std::string_view key, int& member)
    {
        // Zero is the member's default and could not show that nothing was sent, so missing and
        // null both become the sentinel. For other states the member stays as Read left it.
        const FieldState state = in.Read(key, member);
        if (state == FieldState::MISSING || state == FieldState::NULL_VALUE) {
            member = GlobalConsts::INVALID_PLAYER_ORDER_OUT_OF_FIELD;
        }
    }
};

// The writing counterpart of ReadIo; it takes members as const or by value, so writing cannot
// alter the player.
struct WriteIo {
    Writer& out;

    template <class T>
    void operator()(std::string_view key, const T& member)
    {
        out.Write(key, member);
    }
    // For a std::string this non-template overload wins over the template above, so text goes out
    // as a view.
    void operator()(std::string_view key, const std::string& member) { out.Write(key, std::string_view(member)); }
    template <class E>
    void operator()(std::string_view key, E member, const EnumNames<E>& names, EnumForm form = EnumForm::NAME)
    {
        // A value with no member (a fresh record's foot) is absent, and left out.
        if (names.Name(member)) {
            out.Write(key, member, names, form);
        }
    }
    void Positions(std::string_view key, const std::vector<Position>& member) { WritePositions(out, key, member); }
    void Object(std::string_view key, const std::shared_ptr<TeamModel>& member)
    {
        // A player without a team gets no key at all, which ReadIo in turn takes as nothing to
        // change.
        if (member) {
            out.WriteObject(key, *member, &TeamModel::Write);
        }
    }
    template <class T>
    void Object(std::string_view key, const T& member)
    {
        out.WriteObject(key, member, &T::Write);
    }
    // The sentinel is written like any other number, so it is not lost in a round trip.
    void Order(std::string_view key, int member) { out.Write(key, member); }
};

bool Contains(const std::vector<Position>& list, Position position)
{
    return std::find(list.begin(), list.end(), position) != list.end();
}

// Three-way result built from less-than alone: -1, 0 or 1. A NaN is neither less nor greater, so
// it yields 0 against every value.
int Compare(float x, float y)
{
    return x < y ? -1 : (y < x ? 1 : 0);
}

} // namespace

// Looks up the current position in the player's own list; an empty list gives false.
bool PlayerModel::IsMediumAlertPosition() const
{
    return Contains(MediumAlertPositions, CurrentPositionInField);
}

bool PlayerModel::IsHighAlertPosition() const
{
    return Contains(HighAlertPositions, CurrentPositionInField);
}

// Besides positive day counts, exactly -1 means injured; 0 and, say, -2 do not.
bool PlayerModel::IsInjured() const
{
    return PendingInjuryDays == -1 || PendingInjuryDays > 0;
}

// Any non-zero ban blocks the player, negative ones included, unlike the injury count. A contract
// with 0 years left blocks too, so a default-constructed player cannot play.
bool PlayerModel::CanPlayNextMatch() const
{
    if (IsInjured() || BannedDueToRedCard || PendingBanDays != 0) {
        return false;
    }
    return ContractExpireYears > 0;
}

// Builds a localisation key from the lower-cased position name: DMC gives
// "player_position_abbreviation_dmc". The upper-case name goes along as the second argument to
// GetString.
std::string PlayerModel::GetPlayerPositionAbbreviation() const
{
    const auto name = PlayerPositionNames().Name(CurrentPositionInField);
    // A position outside the table is shown by its number.
    const std::string member = name ? std::string(*name) : std::to_string(static_cast<int>(CurrentPositionInField));
    std::string lower = member;
    // The unsigned char parameter matters, since tolower is undefined for negative char values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string key = "player_position_abbreviation_" + lower;
    // Without a localisation manager the plain name, such as "DMC", is still usable text.
    if (!Core::localizationManager) {
        return member;
    }
    return Core::localizationManager->GetString(key, member);
}

// Skills are added to, while Condition is replaced. Applying the same result twice therefore
// counts the skills twice: 50 with an improvement of 2 becomes 52, then 54, while Condition stays
// at NewCondition. No upper limit is applied.
void PlayerModel::UpdateWithTrainedPlayerValues(const TrainedPlayerModel& t)
{
    Goalkeeper += t.GoalkeeperImprovement;
    Defense += t.DefenseImprovement;
    Attack += t.AttackImprovement;
    Shooting += t.ShotingImprovement;
    FreeKick += t.FreeKickImprovement;
    Mentality += t.MentalityImprovement;
    Passing += t.PassingImprovement;
    Heading += t.HeadingImprovement;
    Speed += t.SpeedImprovement;
    Stamina += t.StaminaImprovement;
    Strength += t.StrengthImprovement;
    Condition = t.NewCondition;
}

// Takes over another record of a player by saving the members to be kept, assigning the whole
// object and putting the saved ones back. A member added to the class is thus copied unless it is
// saved here as well.
void PlayerModel::CopyFromPlayerModel(const PlayerModel& other)
{
    if (&other == this) {
        return;
    }
    const int order = OrderOutOfField;
    const Origin origin = ServerOrigin;
    // Moving is enough, because the assignment below overwrites these members anyway.
    std::shared_ptr<TeamModel> team = std::move(SimplifiedTeam);
    PlayerStats stats = playerStats;
    std::string jersey = std::move(jerseyPatternId);
    std::string crest = std::move(crestPatternId);
    const CustomizationColor colors[]
        = {jerseyPrimaryColor, jerseySecondaryColor, crestPrimaryColor, crestSecondaryColor};

    *this = other;

    // The restoring has to follow the assignment, which has just replaced these members with the
    // other record's.
    SimplifiedTeam = std::move(team);
    playerStats = stats;
    jerseyPatternId = std::move(jersey);
    crestPatternId = std::move(crest);
    jerseyPrimaryColor = colors[0];
    jerseySecondaryColor = colors[1];
    crestPrimaryColor = colors[2];
    crestSecondaryColor = colors[3];
    // The sentinel says that the other record carried no order, so an order of 3 here survives a
    // payload without the key.
    if (other.OrderOutOfField == GlobalConsts::INVALID_PLAYER_ORDER_OUT_OF_FIELD) {
        OrderOutOfField = order;
    }
    // Likewise, a record of undefined origin does not erase an origin already known.
    if (other.ServerOrigin == Origin::UNDEFINED) {
        ServerOrigin = origin;
    }
}

// Null is never equal. Only Uid counts, so two records of one footballer match whatever their
// other values, and two empty Uids match as well.
bool PlayerModel::Equals(const PlayerModel* other) const
{
    return other != nullptr && other->Uid == Uid;
}

std::string PlayerModel::ToString() const
{
    const auto foot = FootNames().Name(DominantFoot);
    // A fresh record's foot has no name and prints as 0.
    const std::string footText = foot ? std::string(*foot) : std::to_string(static_cast<int>(DominantFoot));
    return "Player (" + Id + " - " + Name + " - " + footText + ")";
}

// The arguments are swapped, so the higher value sorts first: x at 80 and y at 60 become
// Compare(60, 80), which is -1 and puts x ahead.
int PlayerModel::StandingValueComparer(const PlayerModel& x, const PlayerModel& y)
{
    return Compare(y.StandingValue, x.StandingValue);
}

// The arguments keep their order, so the lower value sorts first: x at 80 and y at 60 give 1 and
// put x behind.
int PlayerModel::DescendingStandingValueComparer(const PlayerModel& x, const PlayerModel& y)
{
    return Compare(x.StandingValue, y.StandingValue);
}

// The dearer player in hard coins sorts first: 30 against 10 gives -1. SoftCoinPrice plays no
// part, and equal prices give 0.
int PlayerModel::PriceHighestComparer(const PlayerModel& x, const PlayerModel& y)
{
    return y.HardCoinPrice < x.HardCoinPrice ? -1 : (x.HardCoinPrice < y.HardCoinPrice ? 1 : 0);
}

void PlayerModel::Read(Reader& in, PlayerModel& model)
{
    ReadIo io{in};
    Members(io, model);
}

void PlayerModel::Write(Writer& out, const PlayerModel& model)
{
    WriteIo io{out};
    Members(io, model);
}

// The pointer is replaced before reading, so it is non-null afterwards, and whoever still holds
// the previous player sees no change.
void PlayerModel::ReadShared(Reader& in, std::shared_ptr<PlayerModel>& model)
{
    model = std::make_shared<PlayerModel>();
    Read(in, *model);
}

// A null pointer becomes a JSON null instead of being skipped, so the other elements of a list
// keep their places.
void PlayerModel::WriteShared(Writer& out, const std::shared_ptr<PlayerModel>& model)
{
    if (model) {
        Write(out, *model);
    } else {
        out.SetNull();
    }
}

const EnumNames<PlayerModel::PlayerPosition>& PlayerModel::PlayerPositionNames()
{
    // UNDEFINED has a row, so WriteIo writes it out instead of dropping it as a value without a
    // name.
    static const EnumNames<PlayerPosition> names{
        {PlayerPosition::UNDEFINED, "UNDEFINED"},
        {PlayerPosition::TUTORIAL_AUCTION, "TUTORIAL_AUCTION"},
        {PlayerPosition::GK, "GK"},
        {PlayerPosition::DC, "DC"},
        {PlayerPosition::DL, "DL"},
        {PlayerPosition::DR, "DR"},
        {PlayerPosition::DMC, "DMC"},
        {PlayerPosition::MC, "MC"},
        {PlayerPosition::ML, "ML"},
        {PlayerPosition::MR, "MR"},
        {PlayerPosition::AMC, "AMC"},
        {PlayerPosition::AML, "AML"},
        {PlayerPosition::AMR, "AMR"},
        {PlayerPosition::ST, "ST"},
        {PlayerPosition::BENCH, "BENCH"},
        {PlayerPosition::NOT_CALLED, "NOT_CALLED"},
    };
    return names;
}

const EnumNames<PlayerModel::Origin>& PlayerModel::OriginNames()
{
    // UNDEFINED is listed here too, so an unknown origin is sent as 0 and not left out.
    static const EnumNames<Origin> names{
        {Origin::UNDEFINED, "UNDEFINED"},
        {Origin::CURRENT_CLUB, "CURRENT_CLUB"},
        {Origin::PROMISES, "PROMISES"},
        {Origin::OTHER_CLUB, "OTHER_CLUB"},
        {Origin::AUCTIONS, "AUCTIONS"},
        {Origin::SCOUTING, "SCOUTING"},
        {Origin::DAILY_PLAYER_OFFER, "DAILY_PLAYER_OFFER"},
        {Origin::SPECIAL_PLAYER_OFFER, "SPECIAL_PLAYER_OFFER"},
    };
    return names;
}

const EnumNames<PlayerModel::Foot>& PlayerModel::FootNames()
{
    // These rows decide which feet WriteIo sends; a foot added to the enum without one would be
    // left out of the JSON.
    static const EnumNames<Foot> names{{Foot::Right, "Right"}, {Foot::Left, "Left"}, {Foot::Both, "Both"}};
    return names;
}
