/*
 * Breaks text into atoms, gathers them into lines, shortens what overflows and turns the rest into
 * positioned pieces. Atomize measures each atom in the style of its run, BreakLines wraps by those
 * widths, and Truncate measures again what it shortens. Build runs all the steps; Preferred stops
 * after the lines and breaks only at newlines. Both get at least one line, even for empty text, so
 * an empty label still has a height.
 */
#include "platform/gui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gui/RichText.h"
#include "platform/gui/Utf8.h"
#include "platform/render/Fonts.h"
#include "platform/render/SpriteRegistry.h"

namespace platform::gui {

namespace {

constexpr std::string_view ELLIPSIS = "...";
// Summed float widths can land a hair above the box they were measured for; this margin keeps such
// text from breaking or being cut.
constexpr float FIT_SLACK = 0.01f;

// A word, a run of spaces, a sprite or a line break, with its style and measure.
struct Atom {
    std::string text;
    std::string sprite;
    render::FontSpec font;
    render::Color color;
    bool space = false;
    bool newline = false;
    float width = 0.0f;
    float height = 0.0f;
    float ascent = 0.0f;
};

struct Line {
    std::vector<Atom> atoms;
    float width = 0.0f;
    float height = 0.0f;
    float ascent = 0.0f;
};

std::vector<Atom> Atomize(std::string_view text, const TextLayout::Settings& settings, render::Fonts& fonts)
{
    std::vector<RichText::Run> runs;
    if (settings.rich) {
        runs = RichText::Parse(text);
    } else {
        runs.push_back({std::string(text), false, std::nullopt, std::nullopt, {}});
    }
    std::vector<Atom> atoms;
    for (const RichText::Run& run : runs) {
        Atom base;
        base.font = {int(std::lround(run.size.value_or(settings.fontSize))), settings.bold || run.bold};
        base.color = run.color.value_or(settings.color);
        base.height = fonts.LineHeight(base.font);
        base.ascent = fonts.Ascent(base.font);
        if (run.IsSprite()) {
            Atom sprite = base;
            sprite.sprite = run.sprite;
            // A sprite is as tall as the ascent and keeps its proportions: with ascent 24 and
            // aspect 1.5 it is 36 wide.
            sprite.width = sprite.ascent * render::SpriteRegistry::Shared().Aspect(run.sprite);
            atoms.push_back(std::move(sprite));
            continue;
        }
        std::size_t i = 0;
        while (i < run.text.size()) {
            Atom atom = base;
            char c = run.text[i];
            if (c == '\n') {
                atom.newline = true;
                ++i;
            } else {
                atom.space = c == ' ';
                // The scan goes by bytes, yet splits no character: in UTF-8 the bytes for space
                // and newline do not occur inside a longer sequence.
                std::size_t end = i;
                while (end < run.text.size() && run.text[end] != '\n' && (run.text[end] == ' ') == atom.space) ++end;
                atom.text = run.text.substr(i, end - i);
                atom.width = fonts.Width(atom.text, atom.font);
                i = end;
            }
            atoms.push_back(std::move(atom));
        }
    }
    return atoms;
}

void AddToLine(Line& line, Atom atom)
{
    line.width += atom.width;
    line.height = std::max(line.height, atom.height);
    line.ascent = std::max(line.ascent, atom.ascent);
    line.atoms.push_back(std::move(atom));
}

std::vector<Line> BreakLines(std::vector<Atom>& atoms, float maxWidth, const Atom& empty)
{
    std::vector<Line> lines(1);
    for (Atom& atom : atoms) {
        if (atom.newline) {
            // A break on an otherwise empty line stays in it as an atom, so the blank line takes
            // the height of that run's font.
            if (lines.back().atoms.empty()) AddToLine(lines.back(), atom);
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        // A word wider than the box gets no break when nothing or only spaces come before it, as a
        // new line would be no wider.
        bool hasContent
            = std::any_of(line.atoms.begin(), line.atoms.end(), [](const Atom& a) { return !a.space && !a.newline; });
        // In a box of 100, a line of 60, a space of 10 and a word of 40 make 110: the space goes,
        // the line ends at 60 and the word opens the next one.
        if (!atom.space && hasContent && line.width + atom.width > maxWidth + FIT_SLACK) {
            while (!line.atoms.empty() && line.atoms.back().space) {
                line.width -= line.atoms.back().width;
                line.atoms.pop_back();
            }
            lines.emplace_back();
        }
        // Uses lines.back() again, as emplace_back may have moved the lines and left `line`
        // dangling. Spaces at the start of any line but the first are dropped.
        if (atom.space && lines.back().atoms.empty() && lines.size() > 1) continue;
        AddToLine(lines.back(), std::move(atom));
    }
    // An empty line still takes the height of the label's own font.
    for (Line& line : lines) {
        if (line.height == 0.0f) {
            line.height = empty.height;
            line.ascent = empty.ascent;
        }
    }
    return lines;
}

// Cuts the line until it and "..." fit into the width.
void Truncate(Line& line, float maxWidth, render::Fonts& fonts)
{
    if (line.atoms.empty()) return;
    // Copied before the cutting, so the dots have a style even when nothing else remains.
    Atom style = line.atoms.back();
    float dots = fonts.Width(ELLIPSIS, style.font);
    auto width = [&] {
        float w = 0.0f;
        for (const Atom& a : line.atoms) w += a.width;
        return w;
    };
    while (!line.atoms.empty() && width() + dots > maxWidth + FIT_SLACK) {
        Atom& last = line.atoms.back();
        // Text loses one character at a time; a sprite or a last single character goes whole. When
        // even the dots are too wide, the line is emptied and they stand alone.
        if (last.sprite.empty() && Utf8::Length(last.text) > 1) {
            Utf8::PopBack(last.text);
            last.width = fonts.Width(last.text, last.font);
        } else {
            line.atoms.pop_back();
        }
    }
    while (!line.atoms.empty() && line.atoms.back().space) line.atoms.pop_back();
    Atom tail = line.atoms.empty() ? style : line.atoms.back();
    tail.text = std::string(ELLIPSIS);
    tail.sprite.clear();
    tail.space = false;
    // The style may come from a line break, which draws nothing.
    tail.newline = false;
    tail.width = fonts.Width(ELLIPSIS, tail.font);
    line.atoms.push_back(std::move(tail));
    line.width = width();
}

Atom EmptyLine(const TextLayout::Settings& settings, render::Fonts& fonts)
{
    Atom atom;
    atom.font = {int(std::lround(settings.fontSize)), settings.bold};
    atom.height = fonts.LineHeight(atom.font);
    atom.ascent = fonts.Ascent(atom.font);
    return atom;
}

} // namespace

TextLayout TextLayout::Build(std::string_view text, const Settings& settings, math::Vec2 box, render::Fonts& fonts)
{
    TextLayout layout;
    std::vector<Atom> atoms = Atomize(text, settings, fonts);
    float breakWidth = settings.wrap ? box.x : std::numeric_limits<float>::infinity();
    std::vector<Line> lines = BreakLines(atoms, breakWidth, EmptyLine(settings, fonts));

    if (settings.ellipsis) {
        float height = 0.0f;
        std::size_t keep = 0;
        // The first line is kept however tall it is. With a box of 100 and lines of 40, two fit
        // (80) and the third (120) is dropped.
        while (keep < lines.size() && (keep == 0 || height + lines[keep].height <= box.y + FIT_SLACK)) {
            height += lines[keep].height;
            ++keep;
        }
        if (keep < lines.size()) {
            lines.resize(keep);
            Truncate(lines.back(), box.x, fonts);
            layout.truncated = true;
        }
        // Catches lines that are too wide by themselves: an overlong word, or a long line with
        // wrap off.
        for (Line& line : lines) {
            if (line.width > box.x + FIT_SLACK) {
                Truncate(line, box.x, fonts);
                layout.truncated = true;
            }
        }
    }

    float total = 0.0f;
    for (const Line& line : lines) {
        total += line.height;
        layout.extent.x = std::max(layout.extent.x, line.width);
    }
    layout.extent.y = total;
    layout.lineCount = int(lines.size());

    // With a factor of 0.5, text 60 tall in a box of 100 starts at 20, and text taller than the
    // box starts above it.
    float y = (box.y - total) * AlignDown(settings.alignment);
    for (Line& line : lines) {
        float x = (box.x - line.width) * AlignX(settings.alignment);
        for (Atom& atom : line.atoms) {
            if (atom.newline) continue;
            Piece piece;
            piece.x = x;
            piece.width = atom.width;
            piece.font = atom.font;
            piece.color = atom.color;
            if (!atom.sprite.empty()) {
                piece.height = atom.ascent;
                // Atoms share the baseline: in a line with ascent 30, one with ascent 20 starts 10
                // lower.
                piece.y = y + line.ascent - atom.ascent;
                piece.sprite = std::move(atom.sprite);
                layout.pieces.push_back(std::move(piece));
            } else if (!layout.pieces.empty() && layout.pieces.back().sprite.empty()
                && layout.pieces.back().font == atom.font && layout.pieces.back().color == atom.color
                && layout.pieces.back().y == y + line.ascent - atom.ascent) {
                // Same style continues: one draw instead of one per word.
                layout.pieces.back().text += atom.text;
                layout.pieces.back().width += atom.width;
            } else if (!atom.space) {
                piece.height = atom.height;
                piece.y = y + line.ascent - atom.ascent;
                piece.text = std::move(atom.text);
                layout.pieces.push_back(std::move(piece));
            }
            // A space with no piece to continue, such as one right after a sprite, makes no piece
            // but still moves x.
            x += atom.width;
        }
        y += line.height;
    }
    return layout;
}

math::Vec2 TextLayout::Preferred(std::string_view text, const Settings& settings, render::Fonts& fonts)
{
    std::vector<Atom> atoms = Atomize(text, settings, fonts);
    std::vector<Line> lines = BreakLines(atoms, std::numeric_limits<float>::infinity(), EmptyLine(settings, fonts));
    math::Vec2 size;
    for (const Line& line : lines) {
        size.x = std::max(size.x, line.width);
        size.y += line.height;
    }
    return size;
}

} // namespace platform::gui
