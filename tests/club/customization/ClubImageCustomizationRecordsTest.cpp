/*
 * Feeds JSON text to the deserializer for club images and checks both the model that comes out and
 * the warnings that come with it. Single patterns go through ExpectCases, pattern lists through
 * ReadList, and purchase answers through ReadPurchase, which turns a callback into a return value.
 * Bad input costs a different amount on each path: a bad entry leaves the rest of a list standing,
 * a wrong type loses a single record, and an unknown colour number in a purchase keeps the model
 * and adds a warning.
 */
#include "club/customization/ClubImageCustomizationDeserializer.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>
#include <optional>

namespace {

class ClubImageCustomizationRecordsTest : public RecordsFixture {
protected:
    // The result arrives through a callback that writes to the local out by reference, so Settle
    // has to deliver it before this method returns. If the callback has not run, the EXPECT fails
    // without stopping the test, and an empty result goes back to the caller.
    ClubImageCustomizationDeserializer::PurchaseResult ReadPurchase(std::string text)
    {
        std::optional<ClubImageCustomizationDeserializer::PurchaseResult> out;
        deserializer.DeserializeJerseyCustomizationPurchaseResultModel(
            std::move(text), [&out](auto result) { out = std::move(result); });
        Settle();
        EXPECT_TRUE(out.has_value());
        return out ? std::move(*out) : ClubImageCustomizationDeserializer::PurchaseResult{};
    }

    ClubImageCustomizationDeserializer deserializer;
};

TEST_F(ClubImageCustomizationRecordsTest, PatternFixtures)
{
    // With puts raw JSON in place of one member: R"("")" is an empty string value, while an empty
    // replacement is the missing-member case. Both leave an empty string in the model and neither
    // is an error. The string "yes" is not converted to a bool, so that record is refused.
    ExpectCases<ClubImageCustomizationModel>(deserializer,
        {
            {"full answer", Fixture("club_image_customization.json"), "",
                [](const ClubImageCustomizationModel& m) {
                    EXPECT_EQ(m.Id, "7");
                    EXPECT_EQ(m.PrimaryPatternImage, "https://pictures.invalid/j7_a.png");
                    EXPECT_EQ(m.PrimaryPlatePatternImage, "https://pictures.invalid/j7_a_s.png");
                    EXPECT_EQ(m.SecondaryPatternImage, "https://pictures.invalid/j7_b.png");
                    EXPECT_EQ(m.SecondaryPlatePatternImage, "https://pictures.invalid/j7_b_s.png");
                    EXPECT_EQ(m.HardCoinPrice, 30);
                    EXPECT_FALSE(m.Acquired);
                }},
            {"missing plate images", With("club_image_customization.json", "primary_plate_pattern_image", ""), "",
                [](const ClubImageCustomizationModel& m) { EXPECT_EQ(m.PrimaryPlatePatternImage, ""); }},
            {"empty id", With("club_image_customization.json", "id", R"("")"), "",
                [](const ClubImageCustomizationModel& m) { EXPECT_EQ(m.Id, ""); }},
            {"wrong type", With("club_image_customization.json", "acquired", R"("yes")"),
                "Error deserializing ClubImageCustomizationModel: ", nullptr},
            {"empty text", "", "Error deserializing ClubImageCustomizationModel: json object is missing", nullptr},
            {"badly formed", R"({"id":"7",,})", "Error deserializing ClubImageCustomizationModel: ", nullptr},
        });
}

TEST_F(ClubImageCustomizationRecordsTest, PatternListDropsABadPatternAlone)
{
    const auto full = ReadList(deserializer, Fixture("club_jersey_customizations.json"));
    ASSERT_TRUE(full.model);
    ASSERT_EQ(full.model->size(), 3u);
    EXPECT_TRUE((*full.model)[0].Acquired);
    EXPECT_EQ((*full.model)[2].HardCoinPrice, 30);

    // The second entry is unreadable because its price is a string, so ids 1 and 3 remain and "3"
    // moves from index 2 to index 1. One warning is expected for the one entry lost.
    const auto dropped = ReadList(deserializer, R"([{"id":"1"},{"id":"2","hard_coin_price":"x"},{"id":"3"}])");
    ASSERT_TRUE(dropped.model);
    ASSERT_EQ(dropped.model->size(), 2u);
    EXPECT_EQ((*dropped.model)[1].Id, "3");
    ASSERT_EQ(dropped.warnings.size(), 1u);
    EXPECT_THAT(dropped.warnings[0], testing::StartsWith("Error deserializing club image customization: "));

    // An empty array and empty text both count as no list: no model, but no warning either. For a
    // single record, empty text is reported.
    for (const char* none : {"[]", ""}) {
        const auto result = ReadList(deserializer, none);
        EXPECT_FALSE(result.model) << none;
        EXPECT_THAT(result.warnings, testing::IsEmpty()) << none;
    }
    // Text that cannot be parsed has no entries to keep, so the whole list is lost with a single
    // warning.
    const auto broken = ReadList(deserializer, "[{]");
    EXPECT_FALSE(broken.model);
    ASSERT_EQ(broken.warnings.size(), 1u);
    EXPECT_THAT(broken.warnings[0], testing::StartsWith("Error deserializing club image customization: "));
}

TEST_F(ClubImageCustomizationRecordsTest, PurchaseResultFixtures)
{
    using Result = ClubImageCustomizationPurchaseResultModel;
    const std::string full = Fixture("club_image_customization_purchase_result.json");
    // A row with a null check expects no model, and a row with an empty warning expects silence.
    // The two are independent: the unknown colour number expects a model and a warning together,
    // while {} and empty text expect neither.
    const struct {
        const char* name;
        std::string text;
        std::string warning;
        std::function<void(const Result&)> check;
    } cases[] = {
        {"full answer", full, "",
            [](const Result& m) {
                ASSERT_TRUE(m.CustomizationImage);
                EXPECT_EQ(m.CustomizationImage->Id, "7");
                EXPECT_TRUE(m.CustomizationImage->Acquired);
                ASSERT_TRUE(m.teamCustomization);
                const Result::TeamCustomization& team = *m.teamCustomization;
                EXPECT_EQ(team.LocalJerseyCustomizationId, "2");
                EXPECT_EQ(team.LocalJerseyPrimaryColor, CustomizationColor::RED);
                EXPECT_EQ(team.LocalJerseySecondaryColor, CustomizationColor::WHITE);
                EXPECT_EQ(team.AwayJerseyCustomizationId, "7");
                EXPECT_EQ(team.AwayJerseyPrimaryColor, CustomizationColor::GREY);
                EXPECT_EQ(team.AwayJerseySecondaryColor, CustomizationColor::BLACK);
                EXPECT_EQ(team.CrestCustomizationId, "c4");
                EXPECT_EQ(team.CrestPrimaryColor, CustomizationColor::DARK_BLUE);
                EXPECT_EQ(team.CrestSecondaryColor, CustomizationColor::DARK_BLUE); // by number
            }},
        {"a save: nothing bought", Edit(full, "customization_image", ""), "",
            [](const Result& m) {
                EXPECT_FALSE(m.CustomizationImage);
                EXPECT_TRUE(m.teamCustomization);
            }},
        {"no team", Edit(full, "team", ""), "", [](const Result& m) { EXPECT_FALSE(m.teamCustomization); }},
        {"unknown colour name", Edit(full, "team", R"({"crest_primary_color":"TEAL"})"),
            "Error deserializing club image customization purchase result: ", nullptr},
        // The server charged already: a colour the client does not know yet keeps the answer.
        {"unknown colour number", Edit(full, "team", R"({"crest_primary_color":16,"crest_secondary_color":4})"),
            "[JSON] club image customization purchase result: unknown enum value 16 at 'team.crest_primary_color', "
            "kept as its number.",
            [](const Result& m) {
                ASSERT_TRUE(m.teamCustomization);
                // Compared as an int because 16 has no enumerator to name. The other colour of the
                // same answer, 4, still maps to RED, so one unknown number does not disturb its
                // neighbour.
                EXPECT_EQ(static_cast<int>(m.teamCustomization->CrestPrimaryColor), 16);
                EXPECT_EQ(m.teamCustomization->CrestSecondaryColor, CustomizationColor::RED);
            }},
        {"wrong type", Edit(full, "customization_image", "[]"),
            "Error deserializing club image customization purchase result: ", nullptr},
        {"object without members", "{}", "", nullptr},
        {"empty text", "", "", nullptr},
        {"badly formed", R"({"team":{)", "Error deserializing club image customization purchase result: ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ReadPurchase(c.text);
        // Has to be fatal, as the check below dereferences the model. An ASSERT inside a check
        // leaves only that lambda, so the warnings of the row are still compared.
        ASSERT_EQ(result.model.has_value(), c.check != nullptr);
        if (c.check) {
            c.check(*result.model);
        }
        if (c.warning.empty()) {
            EXPECT_THAT(result.warnings, testing::IsEmpty());
        } else {
            ASSERT_EQ(result.warnings.size(), 1u);
            EXPECT_THAT(result.warnings[0], testing::StartsWith(c.warning));
        }
    }
}

} // namespace
