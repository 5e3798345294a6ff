/*
 * Checks the reading of friendly tours and of reward claims, then the choice of the round a tour
 * should focus on. The two readers treat a bad element differently: a tour drops an unreadable
 * round and keeps the rest, while a claim with an unreadable reward fails as a whole. Both keep an
 * unknown enum number and warn about it. The focus tests build their rounds in memory, so they
 * depend on neither JSON nor the fixture files.
 */
#include "competitions/friendlytours/FriendlyTourDeserializer.h"
#include "competitions/friendlytours/FriendlyTourModel.h"
#include "competitions/friendlytours/FriendlyTourRewardClaimDeserializer.h"
#include "platform/json/DateTime.h"
#include "squad/models/TeamModel.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>

namespace {

using Status = FriendlyTourRoundStatusModel::RoundStatus;

class FriendlyTourRecordsTest : public RecordsFixture {
protected:
    FriendlyTourDeserializer tours;
    FriendlyTourRewardClaimDeserializer claims;
};

// The rows without a check are those where the tour itself cannot be read, such as an object in
// place of the tour_rounds array. Trouble inside a single round costs at most that round.
TEST_F(FriendlyTourRecordsTest, TourFixturesReadToATourOrToOneWarning)
{
    ExpectCases<FriendlyTourModel>(tours,
        {
            {"full answer", Fixture("friendly_tour.json"), "",
                [](const FriendlyTourModel& t) {
                    EXPECT_EQ(t.Id, "ft-1");
                    EXPECT_EQ(t.Type, CompetitionType::FRIENDLY_TOUR);
                    ASSERT_TRUE(t.Season);
                    // Dates are optional, so they are asserted before they are dereferenced; the
                    // second round further down has no OpenDate.
                    ASSERT_TRUE(t.Season->ExpireDate);
                    EXPECT_EQ(platform::json::FormatDateTime(*t.Season->ExpireDate), "2026-04-03 00:00:00.000");
                    ASSERT_EQ(t.rounds.size(), 2u);
                    const FriendlyTourRoundModel& first = t.rounds[0];
                    EXPECT_FLOAT_EQ(first.x, 0.25f);
                    ASSERT_TRUE(first.OpenDate);
                    ASSERT_TRUE(first.BotTeam);
                    EXPECT_EQ(first.BotTeam->Id, "ft_bot_11");
                    ASSERT_EQ(first.Rewards.size(), 2u);
                    EXPECT_EQ(first.Rewards[0].EconomyType, EconomyItem::SOFT_COIN);
                    EXPECT_FLOAT_EQ(first.Rewards[0].Quantity, 0.5f);
                    ASSERT_TRUE(first.RoundStatus);
                    EXPECT_EQ(first.RoundStatus->Status, Status::CLAIMED);
                    EXPECT_FALSE(t.rounds[1].OpenDate);
                }},
            {"no rounds", With("friendly_tour.json", "tour_rounds", ""), "",
                [](const FriendlyTourModel& t) { EXPECT_TRUE(t.rounds.empty()); }},
            {"bad round dropped alone",
                With("friendly_tour.json", "tour_rounds", R"([{"id":"a","order":"first"},{"id":"b","order":2}])"),
                "Error deserializing FriendlyTourModel: ",
                [](const FriendlyTourModel& t) {
                    // Round a has the text "first" as its order, which is no number. It alone is
                    // dropped, so b is found at index 0.
                    ASSERT_EQ(t.rounds.size(), 1u);
                    EXPECT_EQ(t.rounds[0].Id, "b");
                }},
            {"unknown round status kept",
                With("friendly_tour.json", "tour_rounds", R"([{"id":"a","status":{"status":4}}])"),
                "[JSON] FriendlyTourModel: unknown enum value 4 at 'tour_rounds[0].status.status', kept as its number.",
                [](const FriendlyTourModel& t) {
                    // An unknown number does not drop the round. The warning names the full path,
                    // tour_rounds[0].status.status, and the model holds the raw 4.
                    ASSERT_EQ(t.rounds.size(), 1u);
                    ASSERT_TRUE(t.rounds[0].RoundStatus);
                    EXPECT_EQ(static_cast<int>(t.rounds[0].RoundStatus->Status), 4);
                }},
            {"wrong type", With("friendly_tour.json", "tour_rounds", R"({"id":"a"})"),
                "Error deserializing FriendlyTourModel: ", nullptr},
            {"empty text", "", "Error deserializing FriendlyTourModel: json object is missing", nullptr},
            {"badly formed", R"({"id":"ft","tour_rounds":[)", "Error deserializing FriendlyTourModel: ", nullptr},
        });
}

TEST_F(FriendlyTourRecordsTest, ATourListLeavesOutOnlyTheToursThatFail)
{
    // Of the three entries, {"id":7} fails because its id is not text, while {"id":"ft-3"} shows
    // that an id alone is enough for a tour. Two tours remain, in their original order, with one
    // warning for the entry left out.
    const auto list = ReadList(tours, "[" + Fixture("friendly_tour.json") + R"(,{"id":7},{"id":"ft-3"}])");
    ASSERT_TRUE(list.model);
    ASSERT_EQ(list.model->size(), 2u);
    EXPECT_EQ((*list.model)[0].Id, "ft-1");
    EXPECT_EQ((*list.model)[1].Id, "ft-3");
    ASSERT_EQ(list.warnings.size(), 1u);
    EXPECT_THAT(list.warnings[0], testing::StartsWith("Error deserializing FriendlyTourModel: "));

    // Empty text read as a list means no tours and no warning, whereas the same text read as a
    // single tour is an error.
    for (const char* empty : {"", "[]"}) {
        const auto none = ReadList(tours, empty);
        ASSERT_TRUE(none.model) << empty;
        EXPECT_TRUE(none.model->empty());
        EXPECT_THAT(none.warnings, testing::IsEmpty());
    }
}

// Rewards is optional around a list, so a claim can say "no list was sent" apart from "the list is
// empty". Code that uses a claim must test the optional before it looks at the size.
TEST_F(FriendlyTourRecordsTest, ClaimFixturesTellAnAbsentRewardListFromAnEmptyOne)
{
    ExpectCases<FriendlyTourClaimResponseModel>(claims,
        {
            {"full answer", Fixture("friendly_tour_claim.json"), "",
                [](const FriendlyTourClaimResponseModel& c) {
                    EXPECT_EQ(c.FriendlyTourId, "ft-1");
                    EXPECT_EQ(c.RoundIdClaimed, "r2");
                    ASSERT_TRUE(c.Rewards);
                    ASSERT_EQ(c.Rewards->size(), 2u);
                    EXPECT_EQ((*c.Rewards)[0].EconomyType, EconomyItem::CONSUMIBLE_CONDITION);
                    // By name as well as by number.
                    EXPECT_EQ((*c.Rewards)[1].EconomyType, EconomyItem::HARD_COIN);
                }},
            {"unknown item kept for AddEconomy to refuse",
                With("friendly_tour_claim.json", "rewards", R"([{"id":"w4","economy_type":7,"quantity":1}])"),
                "[JSON] FriendlyTourReward: unknown enum value 7 at 'rewards[0].economy_type', kept as its number.",
                [](const FriendlyTourClaimResponseModel& c) {
                    // Only unknown numbers are kept this way. An unknown name such as "GEMS" has
                    // no number to keep, so in the next case it fails the claim, including the
                    // readable reward before it.
                    ASSERT_TRUE(c.Rewards);
                    ASSERT_EQ(c.Rewards->size(), 1u);
                    EXPECT_EQ(static_cast<int>((*c.Rewards)[0].EconomyType), 7);
                }},
            {"an unreadable reward fails the whole claim",
                With("friendly_tour_claim.json", "rewards",
                    R"([{"id":"w3","economy_type":4,"quantity":2},{"id":"w5","economy_type":"GEMS"}])"),
                "Error deserializing FriendlyTourReward: ", nullptr},
            {"empty rewards", With("friendly_tour_claim.json", "rewards", "[]"), "",
                [](const FriendlyTourClaimResponseModel& c) {
                    ASSERT_TRUE(c.Rewards);
                    EXPECT_TRUE(c.Rewards->empty());
                }},
            {"no rewards", With("friendly_tour_claim.json", "rewards", ""), "",
                [](const FriendlyTourClaimResponseModel& c) { EXPECT_FALSE(c.Rewards); }},
            {"wrong type", With("friendly_tour_claim.json", "round_id", "[]"),
                "Error deserializing FriendlyTourReward: ", nullptr},
            {"empty text", "", "Error deserializing FriendlyTourReward: json object is missing", nullptr},
            {"badly formed", R"({"round_id":)", "Error deserializing FriendlyTourReward: ", nullptr},
        });
    // The entry 3 is not an object, so it is left out and the claim stays. The list warning starts
    // with FriendlyTourRewards, in the plural, unlike the singular used when one claim is read.
    const auto list = ReadList(claims, "[" + Fixture("friendly_tour_claim.json") + ",3]");
    ASSERT_TRUE(list.model);
    EXPECT_EQ(list.model->size(), 1u);
    ASSERT_EQ(list.warnings.size(), 1u);
    EXPECT_THAT(list.warnings[0], testing::StartsWith("Error deserializing FriendlyTourRewards: "));
}

// Builds a round that has a status. The "s" is the same for all rounds, since the checks below
// look only at the id of the round returned or at the sign of a comparison.
FriendlyTourRoundModel Round(std::string id, int order, Status status)
{
    FriendlyTourRoundModel round;
    round.Id = std::move(id);
    round.Order = order;
    round.RoundStatus = FriendlyTourRoundStatusModel{"s", status};
    return round;
}

TEST_F(FriendlyTourRecordsTest, TheFirstRoundToFocusIsTheLowestOpenOne)
{
    FriendlyTourModel tour;
    // Order 1 is already claimed and is passed over. Both rounds of order 2 qualify, one playable
    // and one to claim, and the earlier in the list wins; "third" qualifies too but has a higher
    // order. The list is deliberately unsorted, so taking the first open entry would wrongly give
    // "third".
    tour.rounds = {Round("third", 3, Status::TO_CLAIM), Round("first", 1, Status::CLAIMED),
        Round("second", 2, Status::PLAYABLE), Round("also second", 2, Status::TO_CLAIM)};
    ASSERT_TRUE(tour.GetFirstRoundToFocus());
    EXPECT_EQ(tour.GetFirstRoundToFocus()->Id, "second");

    FriendlyTourRoundModel withoutStatus;
    // Order 0 would make this round the lowest if a missing status counted as open, so it shows
    // that such rounds are skipped.
    withoutStatus.Order = 0;
    tour.rounds = {Round("a", 1, Status::CLAIMED), Round("b", 2, Status::BLOCKED), withoutStatus};
    // Claimed, blocked and status-less rounds leave nothing to focus on, and the result is then
    // empty; callers must test it first.
    EXPECT_FALSE(tour.GetFirstRoundToFocus());

    // Only the order is compared. Two rounds of order 2 with different ids and statuses compare as
    // 0, so a result of 0 does not mean the same round.
    EXPECT_LT(FriendlyTourRoundComparer::Compare(Round("a", 1, Status::BLOCKED), Round("b", 2, Status::BLOCKED)), 0);
    EXPECT_EQ(FriendlyTourRoundComparer::Compare(Round("a", 2, Status::BLOCKED), Round("b", 2, Status::CLAIMED)), 0);
}

} // namespace
