// The reader over simdjson (Parse from text) against the reader over nlohmann (a bounded parse,
// then the mapping of that value): the same models, statuses, warnings and errors.
#include "club/customization/ClubImageCustomizationPurchaseResultModel.h"
#include "club/recovery/PlayerBoostLineupResultModel.h"
#include "club/recovery/PlayerRecoveryModel.h"
#include "club/recovery/PlayerRecoveryResultModel.h"
#include "club/secondcoach/SecondCoachModel.h"
#include "club/secondcoach/SecondCoachPurchaseResultModel.h"
#include "club/secondcoach/SecondCoachesOfferModel.h"
#include "club/sponsors/SponsorModel.h"
#include "club/stadium/StadiumModel.h"
#include "club/stadium/StadiumUpdateResultModel.h"
#include "competitions/competitions/CompetitionModel.h"
#include "competitions/friendlytours/FriendlyTourClaimResponseModel.h"
#include "competitions/friendlytours/FriendlyTourModel.h"
#include "competitions/matches/MatchModel.h"
#include "competitions/season/SeasonStatusModel.h"
#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "market/dailyrewards/DailyRewardModel.h"
#include "market/offers/PromisesOfferModel.h"
#include "market/offers/SpecialPlayerOfferModel.h"
#include "market/shop/ConsumiblePurchaseResultModel.h"
#include "market/shop/ShopModel.h"
#include "market/shop/SpecialOfferModel.h"
#include "platform/json/BoundedParse.h"
#include "platform/json/Mapping.h"
#include "platform/json/UnknownEnumValues.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "support/FakeGameServer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using namespace platform::json;

// What one reading gave, written out where the model has a writer.
struct Outcome {
    // Starts as a parse error, so a text refused by the bounded parse needs only its message and
    // "none" filled in.
    ParseStatus status = ParseStatus::PARSE_ERROR;
    std::vector<std::string> warnings;
    std::string error;
    // The serialised model where there is a writer, otherwise only "model", "none" or a count such
    // as "3 models".
    std::string written;

    // Compares all four members, so warnings must agree in number, order and wording.
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by its name and argument type, and a failed comparison then prints
// readable fields instead of raw bytes.
void PrintTo(const Outcome& o, std::ostream* out)
{
    *out << "status " << static_cast<int>(o.status) << ", error \"" << o.error << "\", written " << o.written;
    for (const std::string& warning : o.warnings) {
        *out << "\n  warning: " << warning;
    }
}

template <typename T>
using ReadFn = void (*)(Reader&, T&);
// May be null for a model without a writer; the comparison then cannot see its values.
template <typename T>
using WriteFn = void (*)(Writer&, const T&);

template <typename T>
std::string Written(const std::optional<T>& model, WriteFn<T> write)
{
    // Both the model and the writer must be present to serialise.
    return model && write ? Serialize(*model, write) : std::string(model ? "model" : "none");
}

// Chosen for lists because the writer takes one element: in the overload above, the model would
// make T a vector and the writer would make it the element type, so deduction fails there. The
// writer must therefore be passed as a typed pointer, even when it is null.
template <typename T>
std::string Written(const std::optional<std::vector<T>>& models, WriteFn<T> write)
{
    // Without a writer the count still gives away an element that only one of the readers dropped.
    return models && write ? SerializeList(*models, write)
                           : (models ? std::to_string(models->size()) + " models" : std::string("none"));
}

// Serves results of one model and of a list alike; the type of `result.model` picks the matching
// Written.
template <typename R, typename W>
Outcome Of(const R& result, W write)
{
    return {result.status, result.warnings, result.error, Written(result.model, write)};
}

// Both readings of `text`: over simdjson, then over nlohmann.
template <typename T>
std::pair<Outcome, Outcome> Both(const std::string& text, bool list, ReadFn<T> read, WriteFn<T> write)
{
    // The label may appear in messages, so both readings must be given the same one, or equal
    // failures would compare as different.
    const char* label = "Model";
    // Each reading meets an unknown enum number for the first time, and warns of it.
    UnknownEnumValues::Forget();
    Outcome simd = list ? Of(ParseList<T>(text, label, read), write) : Of(Parse<T>(text, label, read), write);
    UnknownEnumValues::Forget();

    Outcome tree;
    const auto parsed = ParseBounded(text);
    if (!parsed) {
        // The bounded parse gives its message without the full stop that the reader over text ends
        // with, so it is added here: "JSON text nests deeper than 64" becomes "JSON text nests
        // deeper than 64.".
        tree.error = parsed.GetError().message + ".";
        tree.written = "none";
    } else if (list) {
        // The list counterpart of ParseValue, put together by hand from MapRoot. The items are
        // moved into the result only when the status is OK, so a refused root leaves no model and
        // is written as "none".
        ParseResult<std::vector<T>> result;
        std::vector<T> items;
        result.status = detail::MapRoot(
            *parsed, label, true, [&](Reader& root) { root.GetList(items, read); }, result.warnings, result.error);
        if (result.status == ParseStatus::OK) {
            result.model = std::move(items);
        }
        tree = Of(result, write);
    } else {
        tree = Of(ParseValue<T>(*parsed, label, read), write);
    }
    return {simd, tree};
}

// A file that cannot be opened gives an empty text, not an error, which is why the first test
// checks for that before it compares.
std::string Fixture(const std::string& name)
{
    std::ifstream file(testsupport::FakeGameServer::DefaultFixtures() / "records" / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every member of every object, and the first element of every list, with `value` in its place,
// in place, one at a time: `visit` sees the whole document with that one change.
void EachReplacement(nlohmann::json& root, const nlohmann::json& value,
    const std::function<void(const std::string& path, const nlohmann::json&)>& visit)
{
    // A stack of places still to be opened, with pointers into `root`. They stay valid because
    // children are overwritten in place and no object or list gains or loses an element. The root
    // itself is never replaced.
    std::vector<std::pair<std::string, nlohmann::json*>> pending{{"", &root}};
    while (!pending.empty()) {
        // Copies the entry, since it is popped on the next line and `replace` pushes new ones
        // while the path is still in use.
        const auto [path, node] = pending.back();
        pending.pop_back();
        // Puts the value in, shows the whole document, puts the old child back and only then
        // queues it, so a queued pointer leads to original content. For {"a":{"b":1},"c":[4,5]}
        // the visits are /a, /c, /c/0 and /a/b; the 5 is left alone.
        auto replace = [&](const std::string& at, nlohmann::json& child) {
            nlohmann::json saved = std::exchange(child, value);
            visit(at, root);
            child = std::move(saved);
            if (child.is_structured()) {
                pending.emplace_back(at, &child);
            }
        };
        if (node->is_object()) {
            for (auto& [key, child] : node->items()) {
                replace(path + "/" + key, child);
            }
        } else if (node->is_array() && !node->empty()) {
            // One element stands for the list, which keeps the number of documents down for long
            // ones.
            replace(path + "/0", node->front());
        }
    }
}

// Hides the model type behind a function from text to both outcomes, so that fixtures of different
// models fit in one vector.
struct Record {
    const char* fixture;
    std::function<std::pair<Outcome, Outcome>(const std::string& text)> both;
};

// Binds everything but the text. `list` is true for a fixture whose root is an array of models and
// not a single one.
template <typename T>
Record Of(const char* fixture, ReadFn<T> read, WriteFn<T> write = nullptr, bool list = false)
{
    return {fixture, [=](const std::string& text) { return Both<T>(text, list, read, write); }};
}

// Built once, on the first call. Only the match, player and team records have a writer; for the
// others the comparison rests on status, warnings, error and the presence or number of models.
const std::vector<Record>& Records()
{
    static const std::vector<Record> records{
        Of<ClubImageCustomizationModel>("club_image_customization.json", &ClubImageCustomizationModel::Read),
        Of<ClubImageCustomizationPurchaseResultModel>(
            "club_image_customization_purchase_result.json", &ClubImageCustomizationPurchaseResultModel::Read),
        Of<ClubImageCustomizationModel>(
            "club_jersey_customizations.json", &ClubImageCustomizationModel::Read, nullptr, true),
        Of<ConsumiblePurchaseResultModel>("consumible_purchase_result.json", &ConsumiblePurchaseResultModel::Read),
        Of<DailyRewardModel>("daily_rewards.json", &DailyRewardModel::Read, nullptr, true),
        Of<FriendlyTourModel>("friendly_tour.json", &FriendlyTourModel::Read),
        Of<FriendlyTourClaimResponseModel>("friendly_tour_claim.json", &FriendlyTourClaimResponseModel::Read),
        Of<CompetitionModel>("league.json", &CompetitionModel::Read),
        Of<LiveMatchSocketSynchModel>("live_match_chunk.json", &LiveMatchSocketSynchModel::Read),
        Of<MatchModel>("match.json", &MatchModel::Read, &MatchModel::Write),
        Of<PlayerModel>("player.json", &PlayerModel::Read, &PlayerModel::Write),
        Of<PlayerBoostLineupResultModel>("player_boost_lineup_result.json", &PlayerBoostLineupResultModel::Read),
        Of<PlayerRecoveryModel>("player_recoveries.json", &PlayerRecoveryModel::Read),
        Of<PlayerRecoveryResultModel>("player_recovery_result.json", &PlayerRecoveryResultModel::Read),
        Of<PromisesOfferModel>("promises_offer.json", &PromisesOfferModel::Read),
        Of<SeasonStatusModel>("season_status.json", &SeasonStatusModel::Read),
        Of<SecondCoachModel>("second_coach.json", &SecondCoachModel::Read),
        Of<SecondCoachPurchaseResultModel>("second_coach_purchase_result.json", &SecondCoachPurchaseResultModel::Read),
        Of<SecondCoachesOfferModel>("second_coaches_offer.json", &SecondCoachesOfferModel::Read),
        Of<ShopModel>("shop.json", &ShopModel::Read),
        Of<SpecialOfferModel>("special_offer.json", &SpecialOfferModel::Read),
        Of<SpecialPlayerOfferModel>("special_player_offer.json", &SpecialPlayerOfferModel::Read),
        Of<SponsorModel>("sponsor.json", &SponsorModel::Read),
        Of<SponsorModel>("sponsors.json", &SponsorModel::Read, nullptr, true),
        Of<StadiumModel>("stadium.json", &StadiumModel::Read),
        Of<StadiumUpdateResultModel>("stadium_update_result.json", &StadiumUpdateResultModel::Read),
        Of<TeamModel>("team.json", &TeamModel::Read, &TeamModel::Write),
    };
    return records;
}

TEST(ReaderBackendsTest, EveryRecordFixtureReadsTheSameThroughBoth)
{
    for (const Record& record : Records()) {
        SCOPED_TRACE(record.fixture);
        const std::string text = Fixture(record.fixture);
        // Without this a missing file would show up only as a failed parse, which hides the cause.
        ASSERT_FALSE(text.empty());
        const auto [simd, tree] = record.both(text);
        // Equality alone is not enough, since two readers that refuse a fixture in the same way
        // would also be equal.
        EXPECT_EQ(simd.status, ParseStatus::OK);
        EXPECT_EQ(simd, tree);
    }
}

// Each member of each fixture in turn given a value of another kind: both readers accept and
// refuse the same, with the same words.
TEST(ReaderBackendsTest, EveryMemberGivenAnotherKindOfValueReadsTheSameThroughBoth)
{
    // A string, a fraction, an integer one past the 32-bit unsigned range, a boolean, a null, a
    // list and an object, so a member of nearly any type meets a value it does not expect.
    const char* values[] = {R"("x")", "1.5", "4294967296", "true", "null", "[1]", R"({"id":1})"};
    for (const Record& record : Records()) {
        SCOPED_TRACE(record.fixture);
        nlohmann::json root = nlohmann::json::parse(Fixture(record.fixture));
        for (const char* value : values) {
            // Each change is undone before the next, so one parsed document serves all seven
            // values.
            EachReplacement(
                root, nlohmann::json::parse(value), [&](const std::string& path, const nlohmann::json& edited) {
                    const auto [simd, tree] = record.both(edited.dump());
                    // A failure names the place and the value, as in "/a/0 = null". The status is
                    // not checked, because many of these changes are rightly refused.
                    EXPECT_EQ(simd, tree) << path << " = " << value;
                });
        }
    }
}

// The numbers leave a gap from 2 to 4, so the edge case with role 3 meets an integer that fits but
// names no role.
enum class Role { GOALKEEPER = 0, DEFENDER = 1, STRIKER = 5 };
const EnumNames<Role> ROLE_NAMES{
    {Role::GOALKEEPER, "GOALKEEPER"}, {Role::DEFENDER, "DEFENDER"}, {Role::STRIKER, "STRIKER"}};

// One member for each kind of value the reader can fetch. The role starts as DEFENDER, which is
// not 0, so a role left untouched can be told from one read as zero.
struct Sample {
    bool flag = false;
    int small = 0;
    std::int64_t wide = 0;
    double real = 0;
    float single = 0;
    std::string text;
    DateTime date{};
    Role role = Role::DEFENDER;
    std::vector<int> numbers;
    std::vector<std::string> names;
};

void ReadSample(Reader& in, Sample& s)
{
    in.Read("flag", s.flag);
    in.Read("small", s.small);
    in.Read("wide", s.wide);
    in.Read("real", s.real);
    in.Read("single", s.single);
    in.Read("text", s.text);
    in.Read("date", s.date);
    in.Read("role", s.role, ROLE_NAMES);
    in.ReadList("numbers", s.numbers);
    in.ReadList("names", s.names);
    // The sample has no member to hold a nested one, so only its `small` is kept, as the last of
    // the numbers: {"nested":{"small":1}} yields a list ending in 1. Values nested deeper do not
    // reach the written text, though their warnings still count. The recursion ends at an object
    // without "nested".
    if (in.Has("nested")) {
        Sample nested;
        in.ReadObject("nested", nested, ReadSample);
        s.numbers.push_back(nested.small);
    }
}

// Mirrors ReadSample member by member. A member read but not written here could differ between the
// readers without the comparison noticing.
void WriteSample(Writer& out, const Sample& s)
{
    out.Write("flag", s.flag);
    out.Write("small", s.small);
    out.Write("wide", s.wide);
    out.Write("real", s.real);
    out.Write("single", s.single);
    out.Write("text", s.text);
    out.Write("date", s.date);
    out.Write("role", s.role, ROLE_NAMES);
    out.WriteList("numbers", s.numbers);
    out.WriteList("names", s.names);
}

// Nested(2, "1") gives "[[1]]". Placed as a member's value, it adds its depth to the one level of
// the surrounding object.
std::string Nested(std::size_t depth, const std::string& inner)
{
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// `count` members the sample does not read, as text to put before or after the ones it does.
std::string Filler(std::size_t count)
{
    std::string members;
    for (std::size_t i = 0; i < count; ++i) {
        // Each member ends in a comma and a space, so the filler must be followed by another
        // member: Filler(1) gives "filler_0": 0 and then the comma.
        members += "\"filler_" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    }
    return members;
}

TEST(ReaderBackendsTest, EdgeValuesReadTheSameThroughBoth)
{
    const std::string cases[] = {
        // Integers at and past the 64-bit edges; nlohmann reads the ones beyond as floats.
        R"({"wide": 9223372036854775807, "small": 2147483647})",
        R"({"wide": 9223372036854775808})",
        R"({"wide": -9223372036854775808, "small": -2147483649})",
        R"({"wide": 18446744073709551615})",
        R"({"wide": 18446744073709551616})",
        R"({"real": 123456789012345678901234567890, "role": 18446744073709551616})",
        R"({"real": -99999999999999999999})",
        R"({"role": 18446744073709551615})",
        R"({"role": 3, "small": 1})",
        R"({"role": -2147483648})",
        R"({"role": 2147483648})",
        R"({"real": 1e400})",
        // Floats where integers are expected, and integers where floats are.
        R"({"small": 1.0})",
        R"({"small": 1e2})",
        R"({"small": -0})",
        R"({"small": -0.0})",
        R"({"wide": 5e-324, "real": 7, "single": 3.4e39})",
        R"({"single": -3.4028235e38})",
        R"({"single": 1e-50, "real": 1e39})",
        R"({"role": 5.0})",
        R"({"flag": 1})",
        R"({"text": 1.25e+10})",
        R"({"date": 20210304})",
        R"({"date": 2.5})",
        R"({"date": true})",
        // Unicode: escapes, pairs, lone halves, raw bytes, a byte order mark.
        R"({"text": "\u00e9\u4e2d\ud83d\ude00\u0000end"})",
        R"({"text": "\ud800"})",
        R"({"text": "\udc00x"})",
        R"({"text": "caf)"
        "\xc3\xa9"
        R"("})",
        R"({"text": ")"
        "\xc3\x28"
        R"("})",
        "\xef\xbb\xbf"
        R"({"small": 3})",
        R"({"role": "STRIKER", "names": ["\u0041", 7]})",
        R"({"flag": [)" + std::string(70, 'x') + "]}",
        R"({"small": ")" + std::string(70, '\xc3') + "\"}",
        R"({"small": ")" + std::string(59, 'a') + "\xc3\xa9\"}",
        // Nulls, missing and empty.
        R"({"flag": null, "small": null, "date": null, "role": null, "numbers": null, "nested": null})",
        R"({"numbers": [1, null, 2.5, "3", 4]})",
        "null",
        "  ",
        "[]",
        R"("text")",
        "{} x",
        R"({"small": 1,})",
        // Repeated keys: the last one counts.
        R"({"small": 1, "small": 2})",
        R"({"small": "x", "text": "a", "small": 3})",
        R"({"small": 3, "small": "x"})",
        R"({"nested": {"small": 1}, "nested": {"small": 2, "small": 4}})",
        R"({"flag": {"a": 1, "a": 2, "b": 3}})",
        R"({"date": {"a": 1, "a": 2}})",
        // Large objects, read out of their written order, with a key written twice, and beyond the
        // size that gets a key index.
        "{" + Filler(20) + R"("text": "b", "small": 9, "flag": true, "small": 5, "real": 2.5})",
        "{" + Filler(20) + R"("real": 2.5, "text": "b", "small": 9, "flag": true})",
        R"({"real": 2.5, "text": "b", )" + Filler(30) + R"("nested": {)" + Filler(15) + R"("small": 1}, "small": 9})",
        "{" + Filler(1100) + R"("small": 1, "text": "z", "small": 2})",
        "{" + Filler(1100) + R"("text": "z", "small": 2})",
        // Depth: 64 levels read, 65 refused.
        R"({"unknown": )" + Nested(63, "") + "}",
        R"({"unknown": )" + Nested(64, "") + "}",
        R"({"numbers": )" + Nested(63, "1") + "}",
        R"({"nested": {"nested": {"small": 2, "nested": {"real": 1}}}})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const auto [simd, tree] = Both<Sample>(text, false, ReadSample, WriteSample);
        EXPECT_EQ(simd, tree);
        // The same text as a list element reaches other rules: two spaces become an empty list, a
        // byte order mark is no longer at the start, and an object 64 levels deep becomes 65 and
        // is refused.
        const auto [simdList, treeList] = Both<Sample>("[" + text + "]", true, ReadSample, WriteSample);
        EXPECT_EQ(simdList, treeList);
    }
}

TEST(ReaderBackendsTest, DepthSixtyFourReadsAndSixtyFiveFailsWithTheBoundedParseWords)
{
    // The object is one level and the brackets are 63, which makes exactly 64; the next text has
    // one bracket more.
    const auto deep = Parse<Sample>(R"({"unknown": )" + Nested(63, "") + "}", "Sample", ReadSample);
    EXPECT_EQ(deep.status, ParseStatus::OK);
    const auto deeper = Parse<Sample>(R"({"unknown": )" + Nested(64, "") + "}", "Sample", ReadSample);
    EXPECT_EQ(deeper.status, ParseStatus::PARSE_ERROR);
    EXPECT_EQ(deeper.error, "JSON text nests deeper than 64.");
    EXPECT_EQ(Parse<Sample>("{", "Sample", ReadSample).error, "Text is not JSON.");
    // One byte over the limit and nothing but spaces: the size must be reported, not that the text
    // holds no JSON.
    const auto large = Parse<Sample>(std::string(Limits::DEFAULT_MAX_BYTES + 1, ' '), "Sample", ReadSample);
    EXPECT_EQ(large.error, "JSON text of 16777217 bytes exceeds 16777216.");
}

// A read function that parses a text of its own while its document is still being read.
TEST(ReaderBackendsTest, AParseInsideAReadLeavesTheOuterDocumentIntact)
{
    // Reads "text" first, parses it as a document of its own while the outer one is open, then
    // reads the outer members from the start. The inner text has small 9, which goes into `wide`;
    // the outer document has no "wide", so ReadSample leaves the 9 in place. A failed inner parse
    // would show as -1.
    const auto outer = Parse<Sample>(
        R"({"text": "{\"small\": 9}", "small": 4, "names": ["a", "b"]})", "Sample", [](Reader& in, Sample& s) {
            in.Read("text", s.text);
            const auto inner = Parse<Sample>(s.text, "Inner", ReadSample);
            s.wide = inner.model ? inner.model->small : -1;
            ReadSample(in, s);
        });
    // Must stop the test on failure, because the lines below dereference the model.
    ASSERT_EQ(outer.status, ParseStatus::OK);
    EXPECT_EQ(outer.model->wide, 9);
    // Had the inner parse taken over the outer document, this 4 and the names, both read after it,
    // would be wrong or lost.
    EXPECT_EQ(outer.model->small, 4);
    EXPECT_EQ(outer.model->names, (std::vector<std::string>{"a", "b"}));
}

} // namespace
