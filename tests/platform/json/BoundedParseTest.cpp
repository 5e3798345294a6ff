/*
 * Checks the limits placed on JSON text for nesting depth and size, and the short descriptions
 * given of values. The depth cases compare accepted text with what the plain parser makes of it,
 * so the limits must not change the result. The hostile cases use nesting deep enough to exhaust
 * the stack of a parser that recurses.
 */
#include "platform/json/BoundedParse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using platform::json::Describe;
using platform::json::Limits;
using platform::json::ParseBounded;

std::string Repeat(std::string_view part, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

TEST(BoundedParseTest, DepthIsCountedOnTheBytesOutsideStrings)
{
    struct Case {
        std::string text;
        bool ok;
    };
    // Three levels of nesting and a thousand bytes; the texts below are far shorter, so the size
    // limit plays no part.
    const Limits three{3, 1000};
    // In the string case, "\\" is one escaped backslash and its last quote really closes the
    // string. A scanner that took that quote as escaped would misread everything after it.
    const std::vector<Case> cases{
        {"[[[1]]]", true},
        {"[[[[1]]]]", false},
        {R"({"a":{"b":[1]}})", true},
        {R"({"a":{"b":{"c":[1]}}})", false},
        // Siblings do not add up.
        {"[[[1]],[[2]],{}]", true},
        // Brackets inside strings, escaped quotes included, do not count.
        {R"(["[[[[{{{{", "\"[[[[", "\\", [["]]]]"]]])", true},
        // Unbalanced closers neither underflow nor hide an opener.
        {"]]]][[[[1]]]]", false},
        {"[[[1]]", false},
        {"\"unterminated [[[[", false},
        {"", false},
        {"1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseBounded(c.text, three);
        EXPECT_EQ(parsed.Ok(), c.ok) << parsed.GetError().message;
        if (c.ok) {
            EXPECT_EQ(*parsed, nlohmann::json::parse(c.text));
        }
    }
}

TEST(BoundedParseTest, HostileTextFailsWithoutRecursing)
{
    const std::size_t deep = 100'000;
    // Both texts are well balanced: the second opens the outer object and 100,000 inner ones and
    // closes 100,001. Only the depth can make them fail.
    for (const std::string& text : {Repeat("[", deep) + Repeat("]", deep),
             R"({"error":)" + Repeat(R"({"a":)", deep) + "1" + Repeat("}", deep + 1)}) {
        const auto parsed = ParseBounded(text);
        ASSERT_FALSE(parsed.Ok());
        EXPECT_NE(parsed.GetError().message.find("deeper than 64"), std::string::npos) << parsed.GetError().message;
    }

    // The default limit is inclusive: 64 levels pass and 65 do not.
    EXPECT_TRUE(ParseBounded(Repeat("[", 64) + Repeat("]", 64)).Ok());
    EXPECT_FALSE(ParseBounded(Repeat("[", 65) + Repeat("]", 65)).Ok());

    const std::string large = "\"" + std::string(100, 'x') + "\"";
    // The quotes count too, so the text is 102 bytes. A limit of 102 passes and 101 fails.
    EXPECT_TRUE(ParseBounded(large, Limits{64, large.size()}).Ok());
    EXPECT_FALSE(ParseBounded(large, Limits{64, large.size() - 1}).Ok());
    EXPECT_EQ(Limits{}.maxBytes, std::size_t{16} << 20);
}

TEST(BoundedParseTest, DescribeIsShortWhateverTheValue)
{
    // Containers are described by their direct members alone, so nested content adds nothing. Long
    // strings keep 60 characters, with the dots placed after the closing quote.
    const std::vector<std::pair<nlohmann::json, std::string>> cases{
        {nlohmann::json::parse("[[1],[2],[3]]"), "an array of 3"},
        {nlohmann::json::parse(R"({"a":{"b":{}}})"), "an object of 1"},
        {"text", "\"text\""},
        {std::string(1000, 'x'), "\"" + std::string(60, 'x') + "\"..."},
        {12.5, "12.5"},
        {nullptr, "null"},
        {true, "true"},
    };
    for (const auto& [value, shown] : cases) {
        EXPECT_EQ(Describe(value), shown);
    }
}

} // namespace
