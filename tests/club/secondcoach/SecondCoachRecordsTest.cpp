/*
 * Checks how second coach records, offers and purchase answers are read, then the conversion
 * between experience and level in both directions. A coach that cannot be read is dropped from a
 * plain offer, yet fails a purchase answer that carries the same kind of offer. The level tests
 * pin the curve at its boundaries and then compare the two lookups with each other for levels 2 to
 * 101.
 */
#include "club/secondcoach/SecondCoachDeserializer.h"
#include "club/secondcoach/SecondCoachLevels.h"
#include "club/secondcoach/SecondCoachPurchaseResultDeserializer.h"
#include "club/secondcoach/SecondCoachesOfferDeserializer.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>
#include <limits>

namespace {

class SecondCoachRecordsTest : public RecordsFixture {};

TEST_F(SecondCoachRecordsTest, CoachFixtures)
{
    // A missing price becomes 0 without a warning, so in the model it looks the same as a price of
    // 0. A wrong type is not replaced in this way: "three" as the level fails the whole coach.
    SecondCoachDeserializer deserializer;
    ExpectCases<SecondCoachModel>(deserializer,
        {
            {"full answer", Fixture("second_coach.json"), "",
                [](const SecondCoachModel& m) {
                    EXPECT_EQ(m.Id, 41);
                    EXPECT_EQ(m.Name, "Orlan Brisk");
                    EXPECT_EQ(m.Age, 52);
                    EXPECT_EQ(m.Country, "pt");
                    EXPECT_EQ(m.Style, "Pressing");
                    EXPECT_EQ(m.RemainingContract, 12);
                    EXPECT_EQ(m.Level, 3);
                    EXPECT_EQ(m.ExperiencePoints, 30);
                    EXPECT_EQ(m.PictureURL, "https://pictures.invalid/coach41.png");
                    EXPECT_FLOAT_EQ(m.SignPrice, 1.75F);
                }},
            {"missing price", With("second_coach.json", "price", ""), "",
                [](const SecondCoachModel& m) { EXPECT_EQ(m.SignPrice, 0); }},
            {"empty name", With("second_coach.json", "name", R"("")"), "",
                [](const SecondCoachModel& m) { EXPECT_EQ(m.Name, ""); }},
            {"wrong type", With("second_coach.json", "level", R"("three")"),
                "Error deserializing SecondCoachModel: ", nullptr},
            {"not an object", "[1,2]", "Error deserializing SecondCoachModel: ", nullptr},
            {"empty text", "", "Error deserializing SecondCoachModel: json object is missing", nullptr},
            {"badly formed", R"({"id":41,"name":)", "Error deserializing SecondCoachModel: ", nullptr},
        });
    EXPECT_FALSE(ReadList(deserializer, "[]").model);
}

TEST_F(SecondCoachRecordsTest, OfferAndPurchaseResultFixtures)
{
    // The offer with ids "x" and 7 keeps only the coach with id 7, now at index 0, and gives a
    // warning beside the model. The list has to be an array when present: the number 3 fails the
    // offer, while an absent list leaves Coaches empty.
    SecondCoachesOfferDeserializer offers;
    ExpectCases<SecondCoachesOfferModel>(offers,
        {
            {"full answer", Fixture("second_coaches_offer.json"), "",
                [](const SecondCoachesOfferModel& m) {
                    ASSERT_EQ(m.Coaches.size(), 3u);
                    EXPECT_EQ(m.Coaches[1].Name, "Dario Fenn");
                    EXPECT_EQ(m.Coaches[2].Level, 2);
                }},
            {"missing list", With("second_coaches_offer.json", "coaches_offer", ""), "",
                [](const SecondCoachesOfferModel& m) { EXPECT_TRUE(m.Coaches.empty()); }},
            {"bad coach dropped alone", With("second_coaches_offer.json", "coaches_offer", R"([{"id":"x"},{"id":7}])"),
                "Error deserializing SecondCoachesOfferModel: ",
                [](const SecondCoachesOfferModel& m) {
                    ASSERT_EQ(m.Coaches.size(), 1u);
                    EXPECT_EQ(m.Coaches[0].Id, 7);
                }},
            {"wrong type", With("second_coaches_offer.json", "coaches_offer", "3"),
                "Error deserializing SecondCoachesOfferModel: ", nullptr},
            {"empty text", "", "Error deserializing SecondCoachesOfferModel: json object is missing", nullptr},
            {"badly formed", "{\"coaches_offer\":[", "Error deserializing SecondCoachesOfferModel: ", nullptr},
        });

    // An answer may leave out the offers: the coach is set and NewOffers stays empty, which is
    // different from an offer that holds no coaches.
    SecondCoachPurchaseResultDeserializer results;
    ExpectCases<SecondCoachPurchaseResultModel>(results,
        {
            {"full answer", Fixture("second_coach_purchase_result.json"), "",
                [](const SecondCoachPurchaseResultModel& m) {
                    ASSERT_TRUE(m.SecondCoachPurchased);
                    EXPECT_EQ(m.SecondCoachPurchased->Id, 52);
                    // 2.4 has no exact binary form, hence the comparison with a tolerance.
                    EXPECT_FLOAT_EQ(m.PurchaseCost, 2.4F);
                    ASSERT_TRUE(m.NewOffers);
                    ASSERT_EQ(m.NewOffers->Coaches.size(), 1u);
                    EXPECT_EQ(m.NewOffers->Coaches[0].Name, "Alen Troy");
                }},
            {"renewal without offers", With("second_coach_purchase_result.json", "second_coach_offers", ""), "",
                [](const SecondCoachPurchaseResultModel& m) {
                    EXPECT_TRUE(m.SecondCoachPurchased);
                    EXPECT_FALSE(m.NewOffers);
                }},
            {"wrong type", With("second_coach_purchase_result.json", "second_coach", "[]"),
                "Error deserializing SecondCoachPurchaseResultModel: ", nullptr},
            // The hire is charged: an offer that cannot be read fails the whole answer.
            {"an unreadable offer fails the whole answer",
                With("second_coach_purchase_result.json", "second_coach_offers",
                    R"({"coaches_offer":[{"id":61,"name":"Alen Troy"},{"id":"sixty-two"}]})"),
                "Error deserializing SecondCoachPurchaseResultModel: ", nullptr},
            {"empty text", "", "Error deserializing SecondCoachPurchaseResultModel: json object is missing", nullptr},
            {"badly formed", "{\"cost\":2.4", "Error deserializing SecondCoachPurchaseResultModel: ", nullptr},
        });
}

TEST(SecondCoachLevelsTest, LevelForExperienceFollowsTheCurveAndItsBoundaries)
{
    constexpr int MAX = std::numeric_limits<int>::max();
    // Level n starts where 4 * experience / 5 reaches (n - 1)^3. At 33 that is 26.4, short of 27,
    // so the level is 3; at 34 it is 27.2, so the level is 4. Negative experience gives level 1,
    // and so does experience whose four-fold overflows an int, so the result falls from 755 to 1
    // just past MAX / 4.
    const struct {
        int experience;
        int level;
    } cases[] = {
        {0, 1},
        {1, 1},
        {2, 2},
        {9, 2},
        {10, 3},
        {33, 3},
        {34, 4},
        {79, 4},
        {80, 5},
        {911, 9},
        {912, 10},
        // The float exponent sits a little above a third: level 82 comes one point early.
        {664'300, 81},
        {664'301, 82},
        {664'302, 82},
        {1'212'873, 99},
        {1'212'874, 100},
        {1'250'000, 101},
        // The largest experience whose four-fold still fits, and the first that does not.
        {MAX / 4, 755},
        {MAX / 4 + 1, 1},
        {MAX, 1},
        {-1, 1},
        {std::numeric_limits<int>::min(), 1},
    };
    const SecondCoachLevels levels;
    for (const auto& c : cases) {
        EXPECT_EQ(levels.GetLevelForExperience(c.experience), c.level) << c.experience;
    }
}

TEST(SecondCoachLevelsTest, MinimumExperienceStartsEachLevelOfTheCurve)
{
    // Each start is 1.25 * (level - 1)^3 rounded up: level 4 gives 33.75, hence 34. At level 755
    // the exact product is 535,826,330, and the expected 535,826,336 is the nearest float, as
    // floats of that size are 32 apart. Level 756 would start near 537,961,094, which is past MAX
    // / 4, and gives MAX instead. Levels below 1 give 0.
    const struct {
        int level;
        int experience;
    } cases[] = {
        {1, 0},
        {2, 2},
        {3, 10},
        {4, 34},
        {5, 80},
        {6, 157},
        {7, 270},
        {8, 429},
        {9, 640},
        {10, 912},
        {11, 1'250},
        {12, 1'664},
        {50, 147'062},
        {82, 664'302},
        {100, 1'212'874},
        {101, 1'250'000},
        {0, 0},
        {-5, 0},
        {755, 535'826'336},
        {756, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
    };
    const SecondCoachLevels levels;
    for (const auto& c : cases) {
        EXPECT_EQ(levels.GetMinimumExperienceForLevel(c.level), c.experience) << c.level;
    }
    // Every level of the curve is reached at its start, or one point before it at 82, 86, 90, 94, 98.
    for (int level = 2; level <= 101; ++level) {
        const int start = levels.GetMinimumExperienceForLevel(level);
        // At these levels the exact start lies a quarter point above a whole number: level 82
        // starts at 664,301.25. The point before the rounded-up start is thus only 0.25 short,
        // little enough for the float exponent to lift it over. Lower levels with the same
        // fraction, such as 78, are not lifted, so the pattern begins at 82.
        const bool early = level >= 82 && level <= 98 && (level - 82) % 4 == 0;
        EXPECT_EQ(levels.GetLevelForExperience(start - 1), early ? level : level - 1) << level;
        EXPECT_EQ(levels.GetLevelForExperience(start), level) << level;
    }
}

} // namespace
