/*
 * Checks how CompositeFormat fills numbered items such as "{0:00}" from a list of arguments. Each
 * item may give a width and a format, and the culture decides how the value is written. A
 * malformed format is no error to the caller: the text comes back untouched.
 */
#include "platform/text/CompositeFormat.h"
#include "platform/text/Culture.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::text {
namespace {

using namespace std::chrono;

// The unnamed namespace keeps this type apart from the Case types of other tests in
// platform::text.
struct Case {
    const char* format;
    std::vector<FormatArg> args;
    std::string expected;
};

void Check(const Culture& culture, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        EXPECT_EQ(CompositeFormat::Format(culture, c.format, c.args), c.expected) << "format '" << c.format << "'";
    }
}

TEST(CompositeFormat, FillsItemsWithTheirFormats)
{
    // A width pads but never cuts: "long" stays whole in a width of 2. A negative width pads on
    // the right. Width counts characters, not bytes, so the two letters of "ñá" get one space in a
    // width of 3. Text ignores a number format.
    Check(Culture::Invariant(),
        {
            {"{0}", {5}, "5"},
            {"{1:00}", {1, 7}, "07"},
            {"{0:0.#}%", {78}, "78%"},
            {"{0:0.#}", {7.25}, "7.3"},
            {"{0:00}:{1:00}:{2:00}", {2, 5, 3}, "02:05:03"},
            {"{0:00}:{1:00}", {5, 3}, "05:03"},
            {"{0:0.00}%", {83.456f}, "83.46%"},
            {"+{0} M\n{1}", {"1.50", "<sprite>"}, "+1.50 M\n<sprite>"},
            {"{0} {0}", {"twice"}, "twice twice"},
            {"{{0}} is {0}", {1}, "{0} is 1"},
            {"}}{{", {}, "}{"},
            {"[{0,5}|{0,-5}|{1,2}]", {"ab", "long"}, "[   ab|ab   |long]"},
            {"[{0,3}]", {"ñá"}, "[ ñá]"},
            {"{0 }", {5}, "5"},
            {"{0:00}", {"text"}, "text"},
            {"{0:HH:mm}", {DateTime{local_days{2024y / 6 / 5} + 14h + 7min}}, "14:07"},
            {"{0}", {1s + 500ms}, "00:00:01.5000000"},
            {"no items", {}, "no items"},
        });
}

TEST(CompositeFormat, ItemsFollowTheCulture)
{
    const Culture german = Culture::Create("de-DE").Value();
    Check(german,
        {
            {"{0:F2} M", {1.5}, "1,50 M"},
            {"{0:0,0.0} M", {1234.5}, "1.234,5 M"},
            {"{0}", {0.5}, "0,5"},
        });
}

TEST(CompositeFormat, MalformedFormatsComeBackAsTheyAre)
{
    // One bad item spoils the whole text: in "Total {0} and {1" the good first item stays unfilled
    // too. "{1}" fails because there is one argument, and "{0:D2}" because 2.5 is not an integer.
    const std::vector<const char*> malformed = {
        "{0",
        "{",
        "}",
        "a } b",
        "{x}",
        "{0:}",
        "{1}",
        "{-1}",
        "{ 0}",
        "{0,}",
        "{0,x}",
        "{0:F2",
        "{0:{1}}",
        "{0:Q}",
        "{0:D2}",
        "Total {0} and {1",
        "{0:0;0}",
        "{99999999999999999999}",
    };
    for (const char* format : malformed) {
        EXPECT_EQ(CompositeFormat::Format(Culture::Invariant(), format, 2.5), format);
    }
}

} // namespace
} // namespace platform::text
