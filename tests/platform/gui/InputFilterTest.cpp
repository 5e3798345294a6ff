/*
 * Checks that a filter passes each typed character through its validators and then keeps the text
 * within a limit counted in characters.
 */
#include <gtest/gtest.h>

#include "platform/gui/InputFilter.h"

namespace platform::gui {
namespace {

TEST(InputFilterTest, ValidatorsRunInOrderAndZeroDrops)
{
    InputFilter filter;
    std::vector<std::string> seen;
    // Whole positive numbers: no leading zero.
    filter.AddValidator([&](const std::string& text, int index, char32_t c) -> char32_t {
        seen.push_back(text + "|" + std::to_string(index));
        if (c >= U'1' && c <= U'9') return c;
        return c == U'0' && index > 0 ? c : 0;
    });
    EXPECT_EQ(filter.Append("", "0"), "");
    EXPECT_EQ(filter.Append("", "105"), "105");
    // The dropped 'a' leaves text and index as they were, so the '0' is offered at index 1 too and
    // is kept there.
    EXPECT_EQ(filter.Append("1", "a0"), "10");
    EXPECT_EQ(seen.back(), "1|1");

    // A later validator sees what the earlier one answered.
    InputFilter chain;
    chain.AddValidator(
        [](const std::string&, int, char32_t c) -> char32_t { return c >= U'a' && c <= U'z' ? c - 32 : c; });
    chain.AddValidator([](const std::string&, int, char32_t c) -> char32_t { return c >= U'A' && c <= U'Z' ? c : 0; });
    // The '1' passes the first validator unchanged and is dropped by the second.
    EXPECT_EQ(chain.Append("", "ab1C"), "ABC");
}

TEST(InputFilterTest, LimitCountsCharactersNotBytes)
{
    InputFilter filter;
    filter.characterLimit = 3;
    // Three characters, though six bytes in UTF-8.
    EXPECT_EQ(filter.Append("ü", "äöx"), "üäö");
    EXPECT_EQ(filter.Limit("ñandú"), "ñan");
    // Zero means no limit.
    filter.characterLimit = 0;
    EXPECT_EQ(filter.Append("ab", "cd"), "abcd");
}

} // namespace
} // namespace platform::gui
