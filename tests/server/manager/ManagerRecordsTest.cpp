/*
 * Feeds the manager deserializer a full fixture and altered copies of it, and checks either the
 * fields of the model or the error text. It also pins down that lists are refused for this model
 * and that the shared pool holds a manager deserializer.
 */
#include "core/api/DeserializerPool.h"
#include "core/locator/Core.h"
#include "server/manager/ManagerDeserializer.h"
#include "support/RecordsFixture.h"

namespace {

class ManagerRecordsTest : public RecordsFixture {};

TEST_F(ManagerRecordsTest, ManagerFixtures)
{
    ManagerDeserializer deserializer;
    // Each case gives a name, the JSON text, the expected error and a check of the model; cases
    // that must fail pass nullptr for the check. Replacement values are raw JSON, so the quotes in
    // "350" make it a string and the balance is refused. 4294967296 is 2 to the power of 32, one
    // more than 32 bits can hold.
    ExpectCases<ManagerModel>(deserializer,
        {
            {"full answer", Fixture("manager.json"), "",
                [](const ManagerModel& m) {
                    EXPECT_EQ(m.Id, "mg-2041");
                    EXPECT_EQ(m.Uid, "c0ffee42uid");
                    EXPECT_EQ(m.Username, "Alex Mercer");
                    EXPECT_EQ(m.Email, "alex@mail.invalid");
                    EXPECT_EQ(m.Image, "https://pictures.invalid/alex.png");
                    EXPECT_EQ(m.Locale, "es");
                    EXPECT_EQ(m.HardCoinBalance, 350);
                    EXPECT_EQ(m.ToString(), "User: Alex Mercer");
                }},
            {"empty name", With("manager.json", "name", R"("")"), "",
                [](const ManagerModel& m) { EXPECT_EQ(m.ToString(), "User: "); }},
            {"no picture", With("manager.json", "picture", ""), "",
                [](const ManagerModel& m) { EXPECT_EQ(m.Image, ""); }},
            {"balance as text", With("manager.json", "hard_coins_balance", R"("350")"),
                "Error deserializing ManagerModel: ", nullptr},
            {"balance beyond 32 bits", With("manager.json", "hard_coins_balance", "4294967296"),
                "Error deserializing ManagerModel: ", nullptr},
            {"empty text", "", "Error deserializing ManagerModel: json object is missing", nullptr},
            {"badly formed", R"({"id":"mg-1")", "Error deserializing ManagerModel: ", nullptr},
        });

    // The brackets turn a readable fixture into a list of one, so the refusal comes from the
    // missing list support and not from bad JSON.
    const auto list = ReadList(deserializer, "[" + Fixture("manager.json") + "]");
    EXPECT_FALSE(list.model);
    EXPECT_EQ(list.error, "DeserializeList is not implemented for ManagerModel");
    EXPECT_TRUE(Core::DeserializerPool->ManagerDeserializer);
}

} // namespace
