/*
 * Pins down three stateless helpers, for range mapping, text digests and flat JSON maps, with
 * fixed inputs and results.
 */
#include "core/util/DictionaryExtensions.h"
#include "core/util/HashHelper.h"
#include "core/util/MathUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(MathUtilsTest, MapsOntoTheNewRangeAndClamps)
{
    // The value's share of the old range is carried to the new one: 5 of 0..10 is half, and half
    // of the way from 100 to 0 is 50. The share is limited to 0..1, so 20 lands on the new end
    // even when the range runs backwards, as 1..0 gives 0.
    const struct {
        float min, max, value, newMin, newMax, expected;
    } cases[] = {
        {0, 10, 5, 100, 0, 50},
        {0, 10, 20, 0, 1, 1},
        {0, 10, -5, 0, 1, 0},
        {0, 10, 2.5F, 0, 100, 25},
        {0, 10, 20, 1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MathUtils::MoveValueToNewRange(c.min, c.max, c.value, c.newMin, c.newMax), c.expected)
            << c.value << " onto " << c.newMin << ".." << c.newMax;
    }
}

TEST(HashHelperTest, Sha256InUpperCaseHex)
{
    EXPECT_EQ(HashHelper::CalculateSHA("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(HashHelper::CalculateSHA(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    // Non-ASCII characters are hashed as question marks.
    EXPECT_EQ(HashHelper::CalculateSHA("ñ"), HashHelper::CalculateSHA("?"));
}

TEST(DictionaryExtensionsTest, FlatTextRoundTrip)
{
    EXPECT_EQ(DictionaryExtensions::ToJson({}), "{}");
    const std::map<std::string, std::string> map{{"a", "1"}, {"b", "two words"}};
    const std::string json = DictionaryExtensions::ToJson(map);
    EXPECT_EQ(json, R"({"a":"1","b":"two words"})");

    // The stale entry shows that reading replaces the map's contents and does not add to them.
    std::map<std::string, std::string> read{{"stale", "x"}};
    EXPECT_TRUE(DictionaryExtensions::FromJson(read, json));
    EXPECT_EQ(read, map);
    // Fragments with a closing brace but no entry count as an empty map, so they succeed and clear
    // it.
    for (const char* empty : {"{}", " }", "\": }"}) {
        read = {{"stale", "x"}};
        EXPECT_TRUE(DictionaryExtensions::FromJson(read, empty)) << empty;
        EXPECT_TRUE(read.empty()) << empty;
    }
    // Cut off inside the second key, the text is refused. What the map holds afterwards is not
    // checked, so callers should go by the result.
    EXPECT_FALSE(DictionaryExtensions::FromJson(read, R"({"a":"1","b)"));
}

} // namespace
