/*
 * Checks the mapping between JSON text and plain structs in both directions. Each model has a
 * function that names its keys to a reader and, where it is written, a matching one for the
 * writer; the parse calls hand these a root value and return a status, an optional model, warnings
 * and an error text. Text that is not usable JSON, a value that does not fit its member and a bad
 * list element are told apart. The memory of unknown enum numbers outlives a single parse, so the
 * enum test resets it. The last tests cover deep nesting and two routes that must read lists
 * alike.
 */
#include "platform/json/Mapping.h"
#include "platform/json/BoundedParse.h"
#include "platform/json/UnknownEnumValues.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace platform::json;
using namespace std::chrono;

// The numbers have gaps, so 3 fits the type but has no name. The underlying type is int, which
// lets the enum hold any int value.
enum class Role { GOALKEEPER = 0, DEFENDER = 1, STRIKER = 5 };
const EnumNames<Role> ROLE_NAMES{
    {Role::GOALKEEPER, "GOALKEEPER"}, {Role::DEFENDER, "DEFENDER"}, {Role::STRIKER, "STRIKER"}};

// The default role is not the zero member, so reading 0 as goalkeeper can be told from not reading
// the role at all.
struct PlayerModel {
    int id = 0;
    std::string name;
    Role role = Role::DEFENDER;
    std::optional<int> dorsal;
    bool operator==(const PlayerModel&) const = default;
};

// The defaults are unusual values, such as -1 and "unset", so a test can see whether a member was
// touched. The id is 64 bits wide while the tags are plain ints, which makes 99999999999 valid for
// one and not for the other.
struct TeamModel {
    std::int64_t id = -1;
    std::string nationalityIsoCode = "unset";
    DateTime created = local_days{2000y / 1 / 1};
    std::optional<DateTime> lastMatch;
    double budget = 0;
    bool active = false;
    std::optional<PlayerModel> captain;
    std::vector<PlayerModel> players;
    std::vector<int> tags;
    bool operator==(const TeamModel&) const = default;
};

// The results of the reads are ignored because the reader itself remembers a failure: one value
// that does not fit fails the whole player, whichever key it is under.
void ReadPlayer(Reader& in, PlayerModel& player)
{
    in.Read("id", player.id);
    in.Read("name", player.name);
    in.Read("role", player.role, ROLE_NAMES);
    in.Read("dorsal", player.dorsal);
}

// Must name the same keys as ReadPlayer, or a written player would not read back equal. An empty
// dorsal writes no key at all.
void WritePlayer(Writer& out, const PlayerModel& player)
{
    out.Write("id", player.id);
    out.Write("name", player.name);
    out.Write("role", player.role, ROLE_NAMES);
    out.Write("dorsal", player.dorsal);
}

// A bad value inside the captain fails the team, but a bad element of players or tags is by
// default dropped alone. The difference comes from ReadObject against ReadList.
void ReadTeam(Reader& in, TeamModel& team)
{
    in.Read("id", team.id);
    in.Read("nationality_iso_code", team.nationalityIsoCode);
    in.Read("created", team.created);
    in.Read("last_match", team.lastMatch);
    in.Read("budget", team.budget);
    in.Read("active", team.active);
    in.ReadObject("captain", team.captain, ReadPlayer);
    in.ReadList("players", team.players, ReadPlayer);
    in.ReadList("tags", team.tags);
}

void WriteTeam(Writer& out, const TeamModel& team)
{
    out.Write("id", team.id);
    out.Write("nationality_iso_code", team.nationalityIsoCode);
    out.Write("created", team.created);
    out.Write("last_match", team.lastMatch);
    out.Write("budget", team.budget);
    out.Write("active", team.active);
    out.WriteObject("captain", team.captain, WritePlayer);
    out.WriteList("players", team.players, WritePlayer);
    out.WriteList("tags", team.tags);
}

ParseResult<TeamModel> ParseTeam(const std::string& text)
{
    return Parse<TeamModel>(text, "TeamModel", ReadTeam);
}

// Builds a local time with no time zone, to the millisecond, for the expected values.
constexpr DateTime At(year_month_day date, int h, int m, int s, int ms)
{
    return local_days{date} + hours{h} + minutes{m} + seconds{s} + milliseconds{ms};
}

TEST(MappingTest, ReadsDatesInTheTwoServerForms)
{
    const DateTime initial = TeamModel{}.created;
    struct Case {
        const char* value;
        ParseStatus status;
        std::optional<DateTime> created; // with OK
    };
    // The fraction has exactly three digits or is absent, so ".08" is refused. 2024 is a leap year
    // and 2021 is not, which decides the two 29 February cases. A date in year 0000 stands for no
    // date and leaves the default, even when its month, day and time are set.
    const Case cases[] = {
        {R"("2021-03-04 05:06:07.089")", ParseStatus::OK, At(2021y / 3 / 4, 5, 6, 7, 89)},
        {R"("2021-03-04 05:06:07")", ParseStatus::OK, At(2021y / 3 / 4, 5, 6, 7, 0)},
        {R"("2024-02-29 23:59:59.999")", ParseStatus::OK, At(2024y / 2 / 29, 23, 59, 59, 999)},
        {R"("0000-00-00 00:00:00")", ParseStatus::OK, initial},
        {R"("0000-01-01 10:00:00.000")", ParseStatus::OK, initial},
        {"null", ParseStatus::OK, initial},
        {R"("2021-03-04T05:06:07")", ParseStatus::PARSE_ERROR, {}},
        {R"("2021-03-04 05:06:07.08")", ParseStatus::PARSE_ERROR, {}},
        {R"("2021-03-04 05:06:07Z")", ParseStatus::PARSE_ERROR, {}},
        {R"(" 2021-03-04 05:06:07")", ParseStatus::PARSE_ERROR, {}},
        {R"("2021-02-29 00:00:00")", ParseStatus::PARSE_ERROR, {}},
        {R"("2021-03-04 24:00:00")", ParseStatus::PARSE_ERROR, {}},
        {R"("2021-03-04")", ParseStatus::PARSE_ERROR, {}},
        {"20210304", ParseStatus::PARSE_ERROR, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto result = ParseTeam(std::string(R"({"created": )") + c.value + "}");
        EXPECT_EQ(result.status, c.status);
        // A bad date is reported through the status and the error text, never as a warning.
        EXPECT_TRUE(result.warnings.empty());
        if (c.status == ParseStatus::OK) {
            EXPECT_EQ(result.model->created, c.created);
        } else {
            EXPECT_FALSE(result.model.has_value());
            EXPECT_TRUE(result.error.starts_with("Unable to parse \"")) << result.error;
        }
    }
}

TEST(MappingTest, ABadDateInsideAListEndsTheWholeParse)
{
    // The bad date is on the team itself, beside a list that reads well. The good list does not
    // save the model: a date that cannot be read ends the parse, whereas other misfits give a
    // mapping error.
    const auto result
        = Parse<TeamModel>(R"({"players": [{"id": 1}], "last_match": "yesterday"})", "TeamModel", ReadTeam);
    EXPECT_EQ(result.status, ParseStatus::PARSE_ERROR);
    EXPECT_TRUE(result.warnings.empty());
}

// A number the enum does not name (a member the server added since) stands as it is, so the record
// is kept; each such number of each enum type warns once until the reset forgets them.
TEST(MappingTest, ReadsEnumsByNameOrByAnyNumberOfTheirType)
{
    // Another test may already have met some of these numbers, and then their warnings would not
    // come again.
    UnknownEnumValues::Forget();
    const std::string kept = "[JSON] PlayerModel: unknown enum value 3 at 'role', kept as its number.";
    struct Case {
        const char* value;
        std::optional<Role> role; // none: the player does not fit
        const char* warning = nullptr;
    };
    // The order matters: the first 3 warns and the second is silent because the number is now
    // known. 2147483647 is the largest int and is kept, while one more is refused.
    // 18446744073709551615 would become -1 if it were cut down to an int, so it must be refused
    // too. Names are matched by case, and 5.0 is not taken as an integer.
    const Case cases[] = {
        {R"("STRIKER")", Role::STRIKER},
        {"5", Role::STRIKER},
        {"0", Role::GOALKEEPER},
        {"3", static_cast<Role>(3), kept.c_str()},
        {"3", static_cast<Role>(3)},
        {"-7", static_cast<Role>(-7), "[JSON] PlayerModel: unknown enum value -7 at 'role', kept as its number."},
        {"2147483647", static_cast<Role>(2147483647),
            "[JSON] PlayerModel: unknown enum value 2147483647 at 'role', kept as its number."},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {R"("striker")", std::nullopt},
        {R"("5")", std::nullopt},
        {"true", std::nullopt},
        {"5.0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto result = Parse<PlayerModel>(std::string(R"({"role": )") + c.value + "}", "PlayerModel", ReadPlayer);
        // An unnamed number is still a successful read, with at most one warning; a value that
        // does not fit leaves one warning that names the model.
        if (c.role) {
            ASSERT_EQ(result.status, ParseStatus::OK);
            EXPECT_EQ(result.model->role, *c.role);
            EXPECT_EQ(result.warnings, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        } else {
            EXPECT_EQ(result.status, ParseStatus::MAPPING_ERROR);
            ASSERT_EQ(result.warnings.size(), 1u);
            EXPECT_TRUE(result.warnings[0].starts_with("Error deserializing PlayerModel: "));
        }
    }

    // The same number in a list warns once; after the reset it warns again.
    const auto list = ParseList<PlayerModel>(R"([{"role": 9}, {"role": 9}, {"role": 3}])", "PlayerModel", ReadPlayer);
    // All three records are kept, including those with unnamed roles.
    ASSERT_EQ(list.model->size(), 3u);
    // The first 9 warns with its place in the list and the second is silent. The 3 is silent as
    // well, because the cases above already reported it.
    EXPECT_EQ(list.warnings,
        std::vector<std::string>{"[JSON] PlayerModel: unknown enum value 9 at '[0].role', kept as its number."});
    UnknownEnumValues::Forget();
    // The reset made 3 new again, so exactly the first warning text returns.
    EXPECT_EQ(Parse<PlayerModel>(R"({"role": 3})", "PlayerModel", ReadPlayer).warnings, std::vector<std::string>{kept});
    // Another enum type has numbers of its own.
    enum class Side : short { HOME = 0 };
    // Side is stored in a short, whose range ends at 32767, so it has a narrower limit than Role.
    const EnumNames<Side> sides{{Side::HOME, "HOME"}};
    const auto side
        = Parse<Side>(R"({"side": 3})", "Match", [&](Reader& in, Side& out) { in.Read("side", out, sides); });
    EXPECT_EQ(side.model, static_cast<Side>(3));
    // 3 was reported for Role just above, yet it warns here, so numbers are remembered for each
    // enum type separately.
    EXPECT_EQ(side.warnings.size(), 1u);
    // 40000 fits an int but not a short. The limit follows the enum's own underlying type.
    EXPECT_EQ(
        Parse<Side>(R"({"side": 40000})", "Match", [&](Reader& in, Side& out) { in.Read("side", out, sides); }).status,
        ParseStatus::MAPPING_ERROR);
    // Leaves no remembered numbers behind for tests that run later in the same process.
    UnknownEnumValues::Forget();
}

// A float member refuses a number it cannot hold, as an int member does: it would read as infinity
// (a balance of 1e39 shown as "Infinity").
TEST(MappingTest, AFloatBeyondItsRangeIsRefused)
{
    struct Case {
        const char* value;
        std::optional<float> read; // none: the model does not fit
    };
    // The largest float is about 3.4028235e38, so the first two values fit and 3.5e38 does not,
    // though a double holds it easily. A number too small for a float, such as 1e-50, is no error
    // and reads as zero.
    const Case cases[] = {
        {"3.4028234e38", 3.4028234e38F},
        {"-3.4028234e38", -3.4028234e38F},
        {"12.5", 12.5F},
        {"1e-50", 0.0F},
        {"3.5e38", std::nullopt},
        {"1e39", std::nullopt},
        {"-1e39", std::nullopt},
        {"1e300", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The model can be a bare value: the function passed in reads one key straight into it.
        const auto result = Parse<float>(std::string(R"({"soft_coins": )") + c.value + "}", "TeamModel",
            [](Reader& in, float& out) { in.Read("soft_coins", out); });
        if (c.read) {
            ASSERT_EQ(result.status, ParseStatus::OK);
            EXPECT_EQ(*result.model, *c.read);
        } else {
            EXPECT_EQ(result.status, ParseStatus::MAPPING_ERROR);
            ASSERT_EQ(result.warnings.size(), 1u);
            EXPECT_TRUE(result.warnings[0].starts_with("Error deserializing TeamModel: Error converting value "))
                << result.warnings[0];
        }
    }
}

TEST(MappingTest, MissingKeyAndNullBothLeaveTheMemberAlone)
{
    struct Case {
        const char* text;
        FieldState state;
    };
    const Case cases[] = {
        {R"({})", FieldState::MISSING},
        {R"({"nationality_iso_code": null})", FieldState::NULL_VALUE},
        {R"({"nationality_iso_code": "ES"})", FieldState::READ},
        {R"({"nationality_iso_code": 34})", FieldState::INVALID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set inside the function below, so the state that the reader returns can be checked after
        // the parse is over.
        FieldState state{};
        std::optional<int> dorsal;
        const auto result = Parse<TeamModel>(c.text, "TeamModel", [&](Reader& in, TeamModel& team) {
            state = in.Read("nationality_iso_code", team.nationalityIsoCode);
            // None of the texts has this key, so the optional must stay empty in each case.
            in.Read("dorsal", dorsal);
        });
        EXPECT_EQ(state, c.state);
        EXPECT_FALSE(dorsal.has_value());
        if (c.state == FieldState::INVALID) {
            EXPECT_EQ(result.status, ParseStatus::MAPPING_ERROR);
        } else {
            // Missing and null give different states but the same member value: both keep "unset".
            EXPECT_EQ(result.model->nationalityIsoCode, c.state == FieldState::READ ? "ES" : "unset");
        }
    }
}

TEST(MappingTest, ABadListElementIsDroppedAlone)
{
    const auto result = ParseTeam(R"({"id": 7, "players": [
      {"id": 1, "name": "A"}, {"id": "two", "name": "B"}, null, 4, {"id": 3, "name": "C"}]})");
    ASSERT_EQ(result.status, ParseStatus::OK);
    EXPECT_EQ(result.model->id, 7);
    // Of five elements, the second has a text id, the third is null and the fourth is a number, so
    // three are dropped. The survivors close up and keep their order.
    ASSERT_EQ(result.model->players.size(), 2u);
    EXPECT_EQ(result.model->players[0].name, "A");
    EXPECT_EQ(result.model->players[1].name, "C");
    ASSERT_EQ(result.warnings.size(), 3u);
    EXPECT_TRUE(result.warnings[0].starts_with("Error deserializing TeamModel: ")) << result.warnings[0];
    // The warning uses the position in the JSON text, not in the shortened result, so it points to
    // the element that was wrong.
    EXPECT_NE(result.warnings[0].find("players[1].id"), std::string::npos) << result.warnings[0];
}

// An answer applied as one transaction takes no part of itself: a bad element anywhere fails the
// whole model, where it would otherwise be dropped alone.
TEST(MappingTest, UnderFailAnswerABadElementFailsTheWholeModel)
{
    struct Case {
        const char* text;
        bool whole; // the model reads under FAIL_ANSWER too
    };
    // Null counts as a bad element too, and an empty list as a good one. Each failing text holds
    // exactly one bad element, which is why the lenient read below gives exactly one warning.
    const Case cases[] = {
        {R"({"id": 7, "players": [{"id": 1}, {"id": 3}], "tags": [1, 2]})", true},
        {R"({"id": 7, "players": []})", true},
        {R"({"id": 7, "players": [{"id": 1}, {"id": "two"}]})", false},
        {R"({"id": 7, "players": [{"id": 1}, 4]})", false},
        {R"({"id": 7, "tags": [1, "x"]})", false},
        {R"({"id": 7, "captain": {"id": 1}, "players": [null]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto strict = Parse<TeamModel>(c.text, "TeamModel", ReadTeam, BadElement::FAIL_ANSWER);
        const auto lenient = Parse<TeamModel>(c.text, "TeamModel", ReadTeam);
        // The same text must read leniently first, which proves that the strict failure comes from
        // the element and from nothing else in the text.
        ASSERT_EQ(lenient.status, ParseStatus::OK);
        if (c.whole) {
            ASSERT_EQ(strict.status, ParseStatus::OK);
            EXPECT_EQ(*strict.model, *lenient.model);
            EXPECT_TRUE(strict.warnings.empty());
        } else {
            EXPECT_EQ(strict.status, ParseStatus::MAPPING_ERROR);
            EXPECT_FALSE(strict.model);
            ASSERT_EQ(strict.warnings.size(), 1u);
            EXPECT_TRUE(strict.warnings[0].starts_with("Error deserializing TeamModel: ")) << strict.warnings[0];
            EXPECT_EQ(lenient.warnings.size(), 1u);
        }
    }
    const auto nested = ParseValue<TeamModel>(nlohmann::json::parse(R"({"players": [{"id": 1, "dorsal": "x"}]})"),
        "TeamModel", ReadTeam, BadElement::FAIL_ANSWER);
    // An optional member may be absent, but a value of the wrong kind still fails. The path shows
    // that the failure is found inside the element, here through a JSON tree that was parsed
    // beforehand.
    EXPECT_EQ(nested.status, ParseStatus::MAPPING_ERROR);
    EXPECT_NE(nested.warnings.at(0).find("players[0].dorsal"), std::string::npos) << nested.warnings[0];

    // Each element of a root list is an answer of its own: a bad element inside one fails that one.
    const auto list = ParseList<TeamModel>(
        R"([{"id": 1, "players": [{"id": "x"}, {"id": 2}]}, 3, {"id": 4, "players": [{"id": 5}]}])", "TeamModel",
        ReadTeam, BadElement::FAIL_ANSWER);
    ASSERT_EQ(list.status, ParseStatus::OK);
    // The first team is dropped whole because of its bad player, and the 3 because it is no
    // object. Only the team with id 4 is left, with one warning for each loss.
    ASSERT_EQ(list.model->size(), 1u);
    EXPECT_EQ(list.model->at(0).id, 4);
    EXPECT_EQ(list.warnings.size(), 2u);
}

TEST(MappingTest, ParseListDropsBadElementsAndNeedsAnArray)
{
    const auto list = ParseList<PlayerModel>(R"([{"id": 1}, {"id": 2.5}, {"id": 3}])", "PlayerModel", ReadPlayer);
    ASSERT_EQ(list.status, ParseStatus::OK);
    // 2.5 is not rounded for an int member, so the middle player is dropped and id 3 moves to
    // index 1.
    ASSERT_EQ(list.model->size(), 2u);
    EXPECT_EQ(list.model->at(1).id, 3);
    EXPECT_EQ(list.warnings.size(), 1u);

    struct Case {
        const char* text;
        ParseStatus status;
    };
    // Empty text counts as an empty list here, while a single model read from empty text is a
    // mapping error. An object where an array belongs is a parse error, not a mapping error.
    const Case cases[] = {{"", ParseStatus::OK}, {"[]", ParseStatus::OK}, {"{}", ParseStatus::PARSE_ERROR},
        {"[1,", ParseStatus::PARSE_ERROR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = ParseList<PlayerModel>(c.text, "PlayerModel", ReadPlayer);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.warnings.empty());
        if (c.status == ParseStatus::OK) {
            EXPECT_TRUE(result.model->empty());
        }
    }
}

TEST(MappingTest, TellsNotJsonFromJsonThatDoesNotFit)
{
    struct Case {
        const char* text;
        ParseStatus status;
    };
    // The first two are not JSON at all. The mapping errors are values of the wrong kind on the
    // team or its captain, or no object at the root. The last two succeed: 99999999999 is too big
    // for a tag, so only that element goes, but it fits the 64-bit id, and a key nobody asks for
    // is ignored.
    const Case cases[] = {
        {"{\"id\": 1", ParseStatus::PARSE_ERROR},
        {"<html>Internal error</html>", ParseStatus::PARSE_ERROR},
        {"", ParseStatus::MAPPING_ERROR},
        {"null", ParseStatus::MAPPING_ERROR},
        {"[1, 2]", ParseStatus::MAPPING_ERROR},
        {R"({"budget": "lots"})", ParseStatus::MAPPING_ERROR},
        {R"({"id": 1.5})", ParseStatus::MAPPING_ERROR},
        {R"({"players": {"id": 1}})", ParseStatus::MAPPING_ERROR},
        {R"({"captain": [1]})", ParseStatus::MAPPING_ERROR},
        {R"({"captain": {"id": "x"}})", ParseStatus::MAPPING_ERROR},
        {R"({"tags": [1, 99999999999]})", ParseStatus::OK},
        {R"({"id": 99999999999, "unknown_key": {"deep": [1]}})", ParseStatus::OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = ParseTeam(c.text);
        EXPECT_EQ(result.status, c.status);
        // A model is present exactly when the status is OK, so callers may test either.
        EXPECT_EQ(result.model.has_value(), c.status == ParseStatus::OK);
        if (c.status == ParseStatus::MAPPING_ERROR) {
            ASSERT_EQ(result.warnings.size(), 1u);
            EXPECT_TRUE(result.warnings[0].starts_with("Error deserializing TeamModel: "));
        }
        if (c.status == ParseStatus::PARSE_ERROR) {
            EXPECT_TRUE(result.warnings.empty());
        }
    }
    EXPECT_EQ(ParseTeam("").warnings.at(0), "Error deserializing TeamModel: json object is missing");
}

TEST(MappingTest, WritesWithTheSameKeysAndReadsBack)
{
    TeamModel team;
    // Needs 41 bits, so a path that narrows the id to 32 bits would not read back equal.
    team.id = 1LL << 40;
    team.nationalityIsoCode = "ES \"quoted\" é";
    team.created = At(2021y / 3 / 4, 5, 6, 7, 89);
    team.budget = 1234.5;
    team.active = true;
    team.captain = PlayerModel{9, "Cap", Role::STRIKER, 10};
    team.players = {{1, "A", Role::GOALKEEPER, std::nullopt}, {2, "B", Role::DEFENDER, 4}};
    team.tags = {3, 1};

    const std::string text = Serialize(team, WriteTeam);
    const auto written = nlohmann::json::parse(text);
    // Dates are written in the form with milliseconds, one of the two forms the reader takes.
    EXPECT_EQ(written["created"], "2021-03-04 05:06:07.089");
    EXPECT_EQ(written["captain"]["role"], "STRIKER");
    // Empty optionals are left out instead of written as null. Reading finds no key and keeps the
    // member empty, so the round trip still matches.
    EXPECT_FALSE(written.contains("last_match"));
    EXPECT_FALSE(written["players"][0].contains("dorsal"));

    const auto read = ParseTeam(text);
    ASSERT_EQ(read.status, ParseStatus::OK);
    // Compares every member through the defaulted comparison, so a key missing from either the
    // read or the write function shows up for any member set above.
    EXPECT_EQ(*read.model, team);

    const std::string list = SerializeList(team.players, WritePlayer);
    const auto players = ParseList<PlayerModel>(list, "PlayerModel", ReadPlayer);
    EXPECT_EQ(players.model, team.players);

    const std::string byNumber = Serialize(team,
        [](Writer& out, const TeamModel& t) { out.Write("role", t.captain->role, ROLE_NAMES, EnumForm::NUMBER); });
    // Names are the default form for enums; this form writes the number instead, 5 for a striker.
    EXPECT_EQ(byNumber, R"({"role":5})");
}

} // namespace

namespace {

// Repeats the opening text, adds the inner text once and repeats the closing text, so depth 2 with
// brackets gives "[[]]". The reserve is the exact final length, 200,000 bytes for a depth of
// 100,000 brackets.
std::string Nested(std::size_t depth, std::string_view open, std::string_view inner, std::string_view close)
{
    std::string text;
    text.reserve(depth * (open.size() + close.size()) + inner.size());
    for (std::size_t i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (std::size_t i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

// A worker reading hostile nesting fails the parse instead of running out of stack.
TEST(MappingTest, DeepNestingFailsTheParse)
{
    const std::string deepMember = R"({"id":)" + Nested(100'000, "[", "", "]") + "}";
    const auto deep = Parse<PlayerModel>(deepMember, "PlayerModel", ReadPlayer);
    EXPECT_EQ(deep.status, ParseStatus::PARSE_ERROR);
    // The text is over 200,000 bytes long, so this shows that the error does not quote it back.
    EXPECT_LT(deep.error.size(), 200u);

    // Lists have their own entry point, which must apply the depth limit as well.
    const auto deepList = ParseList<PlayerModel>(Nested(100'000, "[", "", "]"), "PlayerModel", ReadPlayer);
    EXPECT_EQ(deepList.status, ParseStatus::PARSE_ERROR);
}

} // namespace

namespace {

struct Stats {
    int goals = -1;
    std::optional<int> assists;
    bool operator==(const Stats&) const = default;
};

struct Season {
    int year = 0;
    std::string club;
    bool operator==(const Season&) const = default;
};

// Holds what ReadRecord saw, including the answer of a key lookup, so that comparing two records
// also compares how their keys were found.
struct Record {
    int id = 0;
    std::string name;
    Role role = Role::DEFENDER;
    std::optional<int> dorsal;
    std::optional<int> extra;
    bool hadName = false;
    Stats stats;
    std::vector<int> tags;
    std::vector<Season> seasons;
    std::vector<int> wide;
    bool operator==(const Record&) const = default;
};

// Gives the list a key in an enclosing object, so it is read through ReadList and not as a root
// list.
struct Records {
    std::vector<Record> records;
    bool operator==(const Records&) const = default;
};

void ReadRecord(Reader& in, Record& record)
{
    in.Read("id", record.id);
    // A lookup only some records make, and a key asked twice.
    if (in.Has("extra")) {
        in.Read("extra", record.extra);
    }
    // Stored in the record so that the two readers' answers to Has are compared too; the same key
    // is then read on the next line.
    record.hadName = in.Has("name");
    in.Read("name", record.name);
    in.Read("role", record.role, ROLE_NAMES);
    in.Read("dorsal", record.dorsal);
    // The stats are no optional, so a missing or null object leaves the default of -1 goals.
    in.ReadObject("stats", record.stats, [](Reader& stats, Stats& out) {
        stats.Read("goals", out.goals);
        stats.Read("assists", out.assists);
    });
    in.ReadList("tags", record.tags);
    in.ReadList("seasons", record.seasons, [](Reader& season, Season& out) {
        season.Read("club", out.club);
        season.Read("year", out.year);
    });
    // Asked last to first, of records large enough to be searched through a hash.
    if (in.Has("w0")) {
        // Every slot starts at -1, so a key missing from the record stays visible and cannot pass
        // for a value, all of which are 100 or more.
        record.wide.assign(40, -1);
        for (int i = 39; i >= 0; --i) {
            in.Read("w" + std::to_string(i), record.wide[static_cast<std::size_t>(i)]);
        }
    }
}

// Begins with a comma because the text is appended after the id. Order {0, 1} with base 100 gives
// ,"w0":100,"w1":101, so each value tells both its record and its key.
std::string Wide(const std::vector<int>& order, int base)
{
    std::string text;
    for (const int i : order) {
        text += ",\"w" + std::to_string(i) + "\":" + std::to_string(base + i);
    }
    return text;
}

// The records of a list are read through what the records before them had in common; whatever
// their keys and their order, each reads as the tree reader reads it alone.
TEST(MappingTest, RecordsOfAListReadAsTheTreeReaderReadsThem)
{
    std::vector<int> ascending(40);
    for (int i = 0; i < 40; ++i) {
        ascending[static_cast<std::size_t>(i)] = i;
    }
    std::vector<int> shuffled = ascending;
    // Swaps two keys and keeps the rest, so the record has the known keys with two of them in
    // unexpected places.
    std::swap(shuffled[3], shuffled[30]);
    // Takes keys 1 to 34 and puts 0 back in front. ReadRecord looks at the wide keys only if w0 is
    // there, so it must be kept; w35 to w39 are the ones missing.
    std::vector<int> fewer(ascending.begin() + 1, ascending.end() - 5);
    fewer.insert(fewer.begin(), 0);
    std::vector<int> twice = ascending;
    twice.push_back(7);

    // Every role number used here has a name. An unnamed one would warn in the first read and not
    // in the second, and the warnings compared below would differ.
    const std::vector<std::string> lists{
        // The same keys in the same order, then in another, then fewer, more and unknown ones.
        R"([{"id":1,"name":"a","role":"STRIKER","dorsal":9},{"id":2,"name":"b","role":0,"dorsal":3},)"
        R"({"dorsal":4,"role":1,"name":"c","id":3},{"id":4},{"id":5,"name":"e","x":1,"role":5,"dorsal":1},)"
        R"({"name":"f","id":6,"role":"STRIKER","dorsal":2}])",
        // A key written twice counts with its last value, in records of that shape and after them.
        R"([{"id":1,"id":2,"name":"a"},{"id":3,"id":4,"name":"b"},{"id":5,"name":"c"},{"name":"d","id":6,"id":7}])",
        // Null leaves the member alone; the next record of the same keys has values again.
        R"([{"id":1,"name":null,"dorsal":null},{"id":2,"name":"b","dorsal":5},{"id":null,"name":"c","dorsal":null}])",
        // A lookup some records make and others do not.
        R"([{"id":1,"extra":5,"name":"a"},{"id":2,"name":"b"},{"id":3,"extra":6,"name":"c"},{"id":4,"name":"d"}])",
        // Nested objects and lists whose shapes change between records, and members of the wrong kind.
        R"([{"id":1,"stats":{"goals":1,"assists":2},"seasons":[{"year":1,"club":"x"},{"club":"y","year":2}]},)"
        R"({"id":2,"stats":{"assists":3,"goals":4},"seasons":[{"year":3}],"tags":[1,2]},)"
        R"({"id":3,"stats":{"goals":5},"seasons":[{"year":4,"club":"z","more":1},5,{"year":6,"club":"w"}]},)"
        R"({"id":4,"stats":7,"seasons":[]},{"id":5,"stats":{"goals":"many"}},{"id":6,"stats":{"goals":8,"assists":9}},)"
        R"({"id":7,"stats":null,"seasons":null,"tags":["a"]},{"id":8,"stats":{"goals":1,"assists":1},"tags":[3]}])",
        // Elements that are not records, between records.
        R"([{"id":1,"name":"a"},5,"text",null,[1],{"id":2,"name":"b"},true,{"name":"c","id":3}])",
        // Large records, in their keys' order, in another, with fewer keys, and with one written twice.
        "[{\"id\":1" + Wide(ascending, 100) + "},{\"id\":2" + Wide(ascending, 200) + "},{\"id\":3" + Wide(shuffled, 300)
            + "},{\"id\":4" + Wide(fewer, 400) + "},{\"id\":5" + Wide(twice, 500) + "},{\"id\":6" + Wide(twice, 600)
            + "},{\"id\":7,\"name\":\"small\"},{\"id\":8" + Wide(ascending, 800) + "}]",
    };
    // One function serves both routes, so any difference comes from the readers and not from what
    // is asked of them.
    auto read = [](Reader& in, Records& model) { in.ReadList("records", model.records, ReadRecord); };
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        const std::string text = R"({"records":)" + list + "}";
        // This route reads straight from the text; the other first builds the whole JSON tree and
        // then maps that.
        const auto direct = Parse<Records>(text, "Records", read);
        const auto tree = ParseBounded(text);
        ASSERT_TRUE(tree);
        const auto fromTree = ParseValue<Records>(*tree, "Records", read);
        ASSERT_EQ(direct.status, fromTree.status);
        ASSERT_TRUE(direct.model && fromTree.model);
        EXPECT_EQ(direct.model->records, fromTree.model->records);
        // Dropped elements must be reported with the same words and places, not only dropped
        // alike.
        EXPECT_EQ(direct.warnings, fromTree.warnings);
        // Two empty lists would also be equal, so this makes sure that something was read.
        EXPECT_FALSE(direct.model->records.empty());
    }
}

} // namespace
