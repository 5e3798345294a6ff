/*
 * Checks the recovery price lists and the answers to recovery purchases, then the lookup of a
 * price by tap number. The price document tolerates a bad entry, which is dropped with a warning
 * while the rest stays usable. The result documents do not: an unreadable player or position costs
 * the whole answer. The lookup test parses the same price fixture and depends on its lists of two,
 * three and one entries.
 */
#include "club/recovery/PlayerBoostLineupResultDeserializer.h"
#include "club/recovery/PlayerRecoveryDeserializer.h"
#include "club/recovery/PlayerRecoveryResultDeserializer.h"
#include "squad/models/PlayerModel.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>
#include <limits>

namespace {

class RecoveryRecordsTest : public RecordsFixture {};

TEST_F(RecoveryRecordsTest, PriceListFixtures)
{
    // A bad entry and a bad list are treated differently. An unreadable injury price loses that
    // entry alone, so the entry with price 4 moves to index 0 and the warning comes together with
    // a model. An object where the condition list belongs loses the model. An absent list is
    // simply empty and is not reported.
    PlayerRecoveryDeserializer deserializer;
    ExpectCases<PlayerRecoveryModel>(deserializer,
        {
            {"whole initial document", Fixture("player_recoveries.json"), "",
                [](const PlayerRecoveryModel& m) {
                    // The sizes are asserted before the lines that index into the lists, since an
                    // index past the end would be undefined behaviour.
                    ASSERT_EQ(m.injuriesPrices.size(), 2u);
                    ASSERT_EQ(m.conditioPrices.size(), 3u);
                    ASSERT_EQ(m.moralPrices.size(), 1u);
                    EXPECT_EQ(m.conditioPrices[2].price, 3);
                    EXPECT_FLOAT_EQ(m.conditioPrices[1].increment, 7.5F);
                    EXPECT_FLOAT_EQ(m.moralPrices[0].increment, 4.5F);
                }},
            {"missing list", With("player_recoveries.json", "recover_moral", ""), "",
                [](const PlayerRecoveryModel& m) { EXPECT_TRUE(m.moralPrices.empty()); }},
            {"bad tap dropped alone",
                With("player_recoveries.json", "recover_injuries", R"([{"price":"one"},{"price":4,"increment":3}])"),
                "Error deserializing PlayerRecoveryModel: ",
                [](const PlayerRecoveryModel& m) {
                    ASSERT_EQ(m.injuriesPrices.size(), 1u);
                    EXPECT_EQ(m.injuriesPrices[0].price, 4);
                }},
            {"wrong type", With("player_recoveries.json", "recover_condition", R"({"price":1})"),
                "Error deserializing PlayerRecoveryModel: ", nullptr},
            {"empty text", "", "Error deserializing PlayerRecoveryModel: json object is missing", nullptr},
            {"badly formed", R"({"recover_moral":[{"price":2})", "Error deserializing PlayerRecoveryModel: ", nullptr},
        });
    EXPECT_FALSE(ReadList(deserializer, "[]").model);
}

TEST_F(RecoveryRecordsTest, ResultFixtures)
{
    // An absent player is accepted and leaves Player empty, but a player that is present has to be
    // readable: a string in its place, or the number 7.5 among its positions, fails the answer.
    // Costs are whole numbers, so 1.5 is a wrong type.
    PlayerRecoveryResultDeserializer results;
    ExpectCases<PlayerRecoveryResultModel>(results,
        {
            {"full answer", Fixture("player_recovery_result.json"), "",
                [](const PlayerRecoveryResultModel& m) {
                    EXPECT_EQ(m.InjuryConsumibleCost, 0);
                    EXPECT_EQ(m.ConditionConsumibleCost, 2);
                    EXPECT_EQ(m.MoraleConsumibleCost, 5);
                    ASSERT_TRUE(m.Player);
                    EXPECT_EQ(m.Player->Id, "p1");
                    EXPECT_EQ(m.Player->Condition, 95);
                }},
            {"missing player", With("player_recovery_result.json", "player", ""), "",
                [](const PlayerRecoveryResultModel& m) { EXPECT_FALSE(m.Player); }},
            {"wrong type", With("player_recovery_result.json", "morale_consumible_cost", "1.5"),
                "Error deserializing PlayerRecoveryResultModel: ", nullptr},
            {"player not an object", With("player_recovery_result.json", "player", R"("p1")"),
                "Error deserializing PlayerRecoveryResultModel: ", nullptr},
            {"a bad position of the player fails the whole answer",
                With("player_recovery_result.json", "player", R"({"id":"p1","positions":["GK",7.5]})"),
                "Error deserializing PlayerRecoveryResultModel: ", nullptr},
            {"empty text", "", "Error deserializing PlayerRecoveryResultModel: json object is missing", nullptr},
            {"badly formed", "{\"player\":{\"id\":", "Error deserializing PlayerRecoveryResultModel: ", nullptr},
        });

    // An empty player list is a valid answer that keeps its cost of 3, so having no players is not
    // the same as having players that cannot be read.
    PlayerBoostLineupResultDeserializer lineups;
    ExpectCases<PlayerBoostLineupResultModel>(lineups,
        {
            {"full answer", Fixture("player_boost_lineup_result.json"), "",
                [](const PlayerBoostLineupResultModel& m) {
                    EXPECT_EQ(m.InjuryConsumibleCost, 3);
                    ASSERT_EQ(m.Players.size(), 2u);
                    EXPECT_EQ(m.Players[1]->Name, "Ostrel, Janek");
                }},
            {"no players", With("player_boost_lineup_result.json", "players", "[]"), "",
                [](const PlayerBoostLineupResultModel& m) {
                    EXPECT_TRUE(m.Players.empty());
                    EXPECT_EQ(m.InjuryConsumibleCost, 3);
                }},
            // The answer charges for every player: none of it applies when one player cannot be read.
            {"a bad player fails the whole answer",
                With("player_boost_lineup_result.json", "players", R"([5,{"id":"p2"}])"),
                "Error deserializing PlayerBoostLineupResultModel: ", nullptr},
            {"a bad position of a player fails the whole answer",
                With("player_boost_lineup_result.json", "players", R"([{"id":"p2","positions":["GK",[]]}])"),
                "Error deserializing PlayerBoostLineupResultModel: ", nullptr},
            {"wrong type", With("player_boost_lineup_result.json", "players", R"({"id":"p2"})"),
                "Error deserializing PlayerBoostLineupResultModel: ", nullptr},
            {"empty text", "", "Error deserializing PlayerBoostLineupResultModel: json object is missing", nullptr},
            {"badly formed", "[", "Error deserializing PlayerBoostLineupResultModel: ", nullptr},
        });
}

TEST_F(RecoveryRecordsTest, TapsAreClampedToTheirOwnList)
{
    // Parse hands the model back at once, so the getters can be called on it directly.
    auto parsed = platform::json::Parse<PlayerRecoveryModel>(
        Fixture("player_recoveries.json"), "PlayerRecoveryModel", &PlayerRecoveryModel::Read);
    ASSERT_TRUE(parsed.model);
    const PlayerRecoveryModel& prices = *parsed.model;
    constexpr int MIN = std::numeric_limits<int>::min();
    constexpr int MAX = std::numeric_limits<int>::max();
    // Taps count from one and are clamped to each list separately. Tap 3 finds the third condition
    // entry, increment 5, but stays on the second and last injury entry, price 2; morale has one
    // entry, so every tap gives 2. Zero and negative taps fall back to the first entry. MIN also
    // catches a lookup that subtracts one before clamping, as that would overflow.
    const struct {
        int tap;
        int injury;
        float condition;
        int moral;
    } cases[] = {
        // price of the injury tap, increment of the condition tap, price of the morale tap
        {MIN, 1, 10, 2},
        {-1, 1, 10, 2},
        {0, 1, 10, 2},
        {1, 1, 10, 2},
        {2, 2, 7.5F, 2},
        {3, 2, 5, 2},
        {4, 2, 5, 2},
        {MAX, 2, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        // Fatal, because the lines below dereference what the getters return.
        ASSERT_TRUE(prices.GetInjuriesRecoverPrice(c.tap) && prices.GetConditionRecoverPrice(c.tap)
            && prices.GetMoralRecoverPrice(c.tap));
        EXPECT_EQ(prices.GetInjuriesRecoverPrice(c.tap)->price, c.injury);
        EXPECT_FLOAT_EQ(prices.GetConditionRecoverPrice(c.tap)->increment, c.condition);
        EXPECT_EQ(prices.GetMoralRecoverPrice(c.tap)->price, c.moral);
    }

    // With empty lists there is no entry to clamp to, so the getters return nothing, whether the
    // tap is 1, zero or past the end.
    const PlayerRecoveryModel empty;
    EXPECT_FALSE(empty.GetInjuriesRecoverPrice(1));
    EXPECT_FALSE(empty.GetConditionRecoverPrice(0));
    EXPECT_FALSE(empty.GetMoralRecoverPrice(5));
}

} // namespace
