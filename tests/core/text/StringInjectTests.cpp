/*
 * Fills named placeholders from a table of typed values and checks the result, including the
 * placeholders that must survive untouched. The current culture is shared state that decides the
 * decimal sign, so SetUp resets it to the invariant one before each test. The last test covers a
 * separate helper that turns currency placeholders into sprite tags.
 */
#include "core/locator/Core.h"
#include "core/text/MagicVarsHelper.h"
#include "core/text/StringInjectExtension.h"
#include "platform/device/DeviceCulture.h"
#include "platform/text/Culture.h"

#include <gtest/gtest.h>

namespace {

class StringInjectTest : public testing::Test {
protected:
    void SetUp() override { platform::device::DeviceCulture::SetCurrent(platform::text::Culture::Invariant()); }
    void TearDown() override { Core::Teardown(); }
};

TEST_F(StringInjectTest, NamedPlaceholdersWithAndWithoutFormat)
{
    // The type of the value decides what a format does: 7 with "00" gives "07", 0.5 with "F2"
    // gives "0.50", and the text "Ana" ignores "F2".
    const StringInjectExtension::InjectionTable table{{"count", 7}, {"name", "Ana"}, {"ratio", 0.5}};
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"{count}", "7"},
        {"{count:00}", "07"},
        {"{count} and {count}", "7 and 7"},
        {"{name} has {count:000} goals", "Ana has 007 goals"},
        {"{ratio:F2}", "0.50"},
        {"{other} stays", "{other} stays"},
        {"{count:}", "{count:}"},
        {"{count", "{count"},
        // A text takes no number format; a format the value cannot take is shown as it is.
        {"{name:F2} {count}", "Ana 7"},
        {"{count:E2} {name}", "{count:E2} Ana"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringInjectExtension::Inject(c.text, table), c.expected) << c.text;
    }
}

TEST_F(StringInjectTest, AMissingValueFillsInTheEmptyText)
{
    // A key given without a value removes its placeholder, whereas a key that is not in the table
    // leaves it standing.
    EXPECT_EQ(StringInjectExtension::InjectSingleValue("a{x}b", "x", std::nullopt), "ab");
}

TEST_F(StringInjectTest, AKeyThatIsNoPatternLeavesTheTextAlone)
{
    // The open parenthesis makes the key an invalid pattern; the text comes back unchanged and no
    // exception reaches the caller.
    EXPECT_EQ(StringInjectExtension::InjectSingleValue("{a(b}", "a(b", 1), "{a(b}");
}

TEST_F(StringInjectTest, ValuesAreFormattedInTheCurrentCulture)
{
    platform::device::DeviceCulture::SetCurrent(platform::text::Culture::Create("de-DE").Value());
    EXPECT_EQ(
        StringInjectExtension::Inject("{ratio:F2}", StringInjectExtension::InjectionTable{{"ratio", 0.5}}), "0,50");
}

TEST_F(StringInjectTest, CurrencyPlaceholdersOfServerTextsBecomeIcons)
{
    // The replacement ends in a space of its own, hence the two spaces before "or" and the one
    // before the comma. A name that is not known, such as icon-gem, stays as written.
    EXPECT_EQ(MagicVarsHelper::ParseMagicVars("Win 5 {icon-softcoin} or {icon-softcoin}, {icon-gem} {icon-hardcoin}"),
        "Win 5 <sprite name=\"softcoin\">  or <sprite name=\"softcoin\"> , {icon-gem} <sprite name=\"hardcoin\"> ");
}

} // namespace
