/*
 * Turns label markup into a flat list of styled runs in one left-to-right pass. Parse cuts the
 * input at angle brackets, ApplyTag changes the current Style or adds a sprite run, and AppendText
 * stamps that style on the text between tags. A tag that ApplyTag refuses goes back through
 * AppendText, so bad markup shows up as text and never fails the parse. PlainText runs the same
 * parse, so both agree on what counts as a tag.
 */
#include "platform/gui/RichText.h"

#include <charconv>

namespace platform::gui {

namespace {

// The styles open at the current point. Bold is a count, so in "<b><b>x</b>y</b>" the y is still
// bold; colors and sizes are stacks whose last entry wins, and closing one brings back the one
// around it.
struct Style {
    int bold = 0;
    std::vector<render::Color> colors;
    std::vector<float> sizes;
};

// The whole text must be one positive number: "12.5" passes, while "12px", "0" and an empty string
// give nullopt, which leaves the tag in the text.
std::optional<float> ParseSize(std::string_view text)
{
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0.0f) return std::nullopt;
    return value;
}

std::optional<std::string> ParseSpriteName(std::string_view tag)
{
    constexpr std::string_view PREFIX = "sprite name=";
    if (!tag.starts_with(PREFIX)) return std::nullopt;
    std::string_view name = tag.substr(PREFIX.size());
    // Quotes come off only as a pair. A lone or inner quote survives this step and makes the next
    // check refuse the name.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    if (name.empty() || name.find('"') != std::string_view::npos) return std::nullopt;
    return std::string(name);
}

// A closing tag pops its own kind only when one is open; otherwise it is text.
template <typename Stack>
bool Pop(Stack& stack)
{
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
}

// Applies one tag to the style; false when the tag is not ours and belongs to the text.
bool ApplyTag(std::string_view tag, Style& style, std::vector<RichText::Run>& runs)
{
    if (tag == "b") {
        ++style.bold;
        return true;
    }
    if (tag == "/b") {
        // The count must not go below zero, or a stray closing tag would cancel the next opening
        // one.
        if (style.bold == 0) return false;
        --style.bold;
        return true;
    }
    if (tag == "/color") return Pop(style.colors);
    if (tag == "/size") return Pop(style.sizes);
    if (tag.starts_with("color=")) {
        auto color = render::Color::FromHex(tag.substr(6));
        if (!color) return false;
        style.colors.push_back(*color);
        return true;
    }
    if (tag.starts_with("size=")) {
        auto size = ParseSize(tag.substr(5));
        if (!size) return false;
        style.sizes.push_back(*size);
        return true;
    }
    if (auto name = ParseSpriteName(tag)) {
        RichText::Run run;
        run.sprite = *name;
        // A sprite takes the open size but neither color nor bold.
        if (!style.sizes.empty()) run.size = style.sizes.back();
        runs.push_back(std::move(run));
        return true;
    }
    return false;
}

void AppendText(std::vector<RichText::Run>& runs, const Style& style, std::string_view text)
{
    if (text.empty()) return;
    RichText::Run run;
    run.bold = style.bold > 0;
    if (!style.colors.empty()) run.color = style.colors.back();
    if (!style.sizes.empty()) run.size = style.sizes.back();
    // Text joins the previous run when the style is the same, so refused tags and stray brackets
    // don't split a label: "a<b></b>c" gives the single run "ac". A sprite in between always
    // starts a new run.
    if (!runs.empty() && !runs.back().IsSprite() && runs.back().bold == run.bold && runs.back().color == run.color
        && runs.back().size == run.size) {
        runs.back().text += text;
        return;
    }
    run.text = std::string(text);
    runs.push_back(std::move(run));
}

} // namespace

std::vector<RichText::Run> RichText::Parse(std::string_view markup)
{
    std::vector<Run> runs;
    Style style;
    std::size_t i = 0;
    while (i < markup.size()) {
        std::size_t open = markup.find('<', i);
        if (open == std::string_view::npos) {
            AppendText(runs, style, markup.substr(i));
            break;
        }
        AppendText(runs, style, markup.substr(i, open - i));
        std::size_t close = markup.find('>', open + 1);
        // A second '<' before the '>' means the first one was plain text.
        std::size_t nextOpen = markup.find('<', open + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            // Only the bracket itself becomes text, and the scan resumes right after it, so
            // "<<b>x" yields a plain "<" and then a bold x.
            AppendText(runs, style, markup.substr(open, 1));
            i = open + 1;
            continue;
        }
        std::string_view tag = markup.substr(open + 1, close - open - 1);
        if (!ApplyTag(tag, style, runs)) AppendText(runs, style, markup.substr(open, close - open + 1));
        i = close + 1;
    }
    return runs;
}

std::string RichText::PlainText(std::string_view markup)
{
    std::string text;
    for (const Run& run : Parse(markup)) text += run.text;
    return text;
}

} // namespace platform::gui
