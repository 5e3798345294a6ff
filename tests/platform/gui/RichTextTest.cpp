/*
 * Checks how marked-up text is split into styled runs and inline sprites, and how the same markup
 * reduces to plain text. The expected runs are built with two small helpers and compared whole, so
 * a wrong style fails as surely as wrong text. Markup that the parser does not accept must come
 * through as ordinary characters.
 */
#include <gtest/gtest.h>

#include "platform/gui/RichText.h"

namespace platform::gui {
namespace {

using TextRun = RichText::Run;
using render::Color;

TextRun Text(std::string text, bool bold = false, std::optional<Color> color = {}, std::optional<float> size = {})
{
    return {std::move(text), bold, color, size, {}};
}

// A sprite run has empty text and takes only the size from the tags around it in these cases.
TextRun Sprite(std::string name, std::optional<float> size = {})
{
    return {{}, false, {}, size, std::move(name)};
}

TEST(RichTextTest, ParsesTagsAndKeepsEverythingElse)
{
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    const Color red{255, 0, 0, 255};
    // The eight-digit colour carries alpha last: 80 in hex is 128. In "1 <2 <b>3</b>" the first
    // bracket opens no tag, and it must not swallow the real tag after it.
    const Case cases[] = {
        {"plain", {Text("plain")}},
        {"", {}},
        {"a <b>bold</b> word", {Text("a "), Text("bold", true), Text(" word")}},
        {"<color=#FF0000>red</color>", {Text("red", false, red)}},
        {"<color=#00FF0080>half</color>", {Text("half", false, Color{0, 255, 0, 128})}},
        {"<size=50>big</size>", {Text("big", false, {}, 50.0f)}},
        {"<b><color=#FF0000>x</color>y</b>", {Text("x", true, red), Text("y", true)}},
        {"12 <sprite name=\"hardcoin\">", {Text("12 "), Sprite("hardcoin")}},
        {"<sprite name=softcoin>3 M", {Sprite("softcoin"), Text("3 M")}},
        {"<size=20><sprite name=injury></size>", {Sprite("injury", 20.0f)}},
        // Not ours: kept as written.
        {"<i>x</i>", {Text("<i>x</i>")}},
        {"<color=red>x</color>", {Text("<color=red>x</color>")}},
        {"<color=#12>x", {Text("<color=#12>x")}},
        {"x</b>", {Text("x</b>")}},
        {"a < b", {Text("a < b")}},
        {"1 <2 <b>3</b>", {Text("1 <2 "), Text("3", true)}},
        {"<sprite name=\"\">", {Text("<sprite name=\"\">")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(RichText::Parse(c.markup), c.runs);
    }
}

TEST(RichTextTest, PlainTextDropsMarkupAndSprites)
{
    // Two spaces remain after the 5, because the sprite between them is dropped and the spaces are
    // not merged.
    EXPECT_EQ(RichText::PlainText("<b>Buy</b> for 5 <sprite name=\"hardcoin\"> <i>now</i>"), "Buy for 5  <i>now</i>");
}

} // namespace
} // namespace platform::gui
