/*
 * Checks how text is broken into lines, aligned, cut and mixed with sprites inside a given box.
 * Box sizes are derived from the measured widths and line heights of the same shared fonts that
 * the layout uses, so the expectations do not depend on a particular font's metrics. Each layout
 * is then judged by its pieces, line count, extent and truncation flag.
 */
#include <gtest/gtest.h>

#include "platform/gui/TextLayout.h"
#include "platform/render/Fonts.h"

namespace platform::gui {
namespace {

render::Fonts& F()
{
    return render::Fonts::Shared();
}

// Joins the pieces with nothing between them, so spaces that belong to no piece are missing from
// the result. Sprites appear as their name in brackets.
std::string Joined(const TextLayout& layout)
{
    std::string all;
    for (const auto& piece : layout.pieces) all += piece.sprite.empty() ? piece.text : "[" + piece.sprite + "]";
    return all;
}

TEST(TextLayoutTest, WrapsAtSpacesAndAligns)
{
    TextLayout::Settings settings;
    settings.fontSize = 20;
    float word = F().Width("word", {20, false});
    float line = F().LineHeight({20, false});
    // Two words and a space fit in two and a half word widths but three words do not, so the third
    // goes to a second line.
    auto layout = TextLayout::Build("word word word", settings, {word * 2.5f, line * 5}, F());
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_FALSE(layout.truncated);

    settings.alignment = Alignment::MIDDLE_RIGHT;
    auto right = TextLayout::Build("word", settings, {200, 100}, F());
    ASSERT_EQ(right.pieces.size(), 1u);
    EXPECT_NEAR(right.pieces[0].x + right.pieces[0].width, 200.0f, 0.5f);
    // The middle alignment leaves equal space above and below the single line.
    EXPECT_NEAR(right.pieces[0].y, (100.0f - line) / 2, 0.5f);
}

TEST(TextLayoutTest, CutsWhatDoesNotFitWithEllipsis)
{
    TextLayout::Settings settings;
    settings.fontSize = 20;
    settings.wrap = false;
    float width = F().Width("Manchester", {20, false});
    // The box is exactly as wide as the first word, so the dots fit only if some of its letters
    // give way too.
    auto cut = TextLayout::Build("Manchester United", settings, {width, 100}, F());
    EXPECT_TRUE(cut.truncated);
    std::string text = Joined(cut);
    EXPECT_TRUE(text.ends_with("...")) << text;
    EXPECT_LE(cut.extent.x, width + 0.5f);

    // Wrapped text that runs out of lines ends its last visible line with the dots.
    settings.wrap = true;
    float line = F().LineHeight({20, false});
    auto lines = TextLayout::Build(
        "one two three four five six", settings, {F().Width("one two", {20, false}), line * 2}, F());
    EXPECT_EQ(lines.lineCount, 2);
    EXPECT_TRUE(Joined(lines).ends_with("...")) << Joined(lines);

    // Cut at an empty line (a paragraph break), the dots still show.
    auto paragraphs = TextLayout::Build("one\n\ntwo", settings, {width, line * 2}, F());
    EXPECT_TRUE(paragraphs.truncated);
    EXPECT_TRUE(Joined(paragraphs).ends_with("...")) << Joined(paragraphs);

    settings.ellipsis = false;
    // With the dots off nothing is cut, even though the box is one line high. Wrapping is still
    // on, so the text breaks after the first word and the space at the break belongs to no piece.
    EXPECT_EQ(Joined(TextLayout::Build("Manchester United", settings, {width, line}, F())), "ManchesterUnited");
}

TEST(TextLayoutTest, InlineSpritesAndStylesTakePlaces)
{
    TextLayout::Settings settings;
    settings.fontSize = 20;
    auto layout = TextLayout::Build(
        "<b>5</b> <sprite name=\"hardcoin\"> <color=#FF0000>left</color>", settings, {500, 100}, F());
    // The spaces between the items make no pieces of their own; they show only as gaps in x, which
    // the strict comparisons below check.
    ASSERT_EQ(layout.pieces.size(), 3u);
    EXPECT_TRUE(layout.pieces[0].font.bold);
    EXPECT_EQ(layout.pieces[1].sprite, "hardcoin");
    EXPECT_GT(layout.pieces[1].x, layout.pieces[0].x + layout.pieces[0].width);
    EXPECT_GT(layout.pieces[1].width, 0.0f);
    EXPECT_EQ(layout.pieces[2].color, (render::Color{255, 0, 0, 255}));
    EXPECT_GT(layout.pieces[2].x, layout.pieces[1].x + layout.pieces[1].width);
}

} // namespace
} // namespace platform::gui
