/*
 * Checks that a skill boost answer yields both the player and the price, and that a price of the
 * wrong type or empty text yields an error and no model.
 */
#include "club/personaltrainer/PlayerSkillBoostResultDeserializer.h"
#include "squad/models/PlayerModel.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>

namespace {

class PlayerSkillBoostResultTest : public RecordsFixture {};

TEST_F(PlayerSkillBoostResultTest, TheAnswerHoldsThePlayerAndThePrice)
{
    PlayerSkillBoostResultDeserializer reader;
    ExpectCases<PlayerSkillBoostResult>(reader,
        {
            {"full answer", R"({"player": {"id": "p1", "goalkeeper_skill": 77}, "price": 4})", "",
                [](const PlayerSkillBoostResult& m) {
                    ASSERT_TRUE(m.Player);
                    EXPECT_EQ(m.Player->Goalkeeper, 77);
                    EXPECT_EQ(m.HardCoinCost, 4);
                }},
            {"wrong type", R"({"player": {"id": "p1"}, "price": "four"})",
                "Error deserializing PlayerSkillBoostResult: ", nullptr},
            {"empty text", "", "Error deserializing PlayerSkillBoostResult: json object is missing", nullptr},
        });
    // Read as a list, an empty array gives no model at all, not an empty one.
    EXPECT_FALSE(ReadList(reader, "[]").model);
}

} // namespace
