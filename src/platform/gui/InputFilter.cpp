/*
 * Builds the text a field may hold, walking UTF-8 one code point at a time so that limits count
 * characters. Append is for typing and runs the validators; Limit only cuts.
 */
#include "platform/gui/InputFilter.h"

#include "platform/gui/Utf8.h"

namespace platform::gui {

// Accepted characters join `out` at once, so validators see them when judging the next. With a
// limit of 5, "abcd" plus "xy" gives "abcdx". Dropped characters take no room, and text already
// past the limit is not shortened.
std::string InputFilter::Append(const std::string& text, std::string_view typed) const
{
    std::string out = text;
    int length = int(Utf8::Length(out));
    for (std::size_t i = 0; i < typed.size();) {
        char32_t c = Utf8::Next(typed, i);
        if (characterLimit > 0 && length >= characterLimit) break;
        for (const CharacterValidator& validator : validators) {
            c = validator(out, length, c);
            if (c == 0) break;
        }
        if (c == 0) continue;
        Utf8::Append(out, c);
        ++length;
    }
    return out;
}

// Steps over whole characters to find the byte to cut at, so a multi-byte character is never
// split: a limit of 1 on "éa" keeps the two bytes of "é".
std::string InputFilter::Limit(std::string_view text) const
{
    if (characterLimit <= 0) return std::string(text);
    std::size_t i = 0;
    for (int n = 0; n < characterLimit && i < text.size(); ++n) Utf8::Next(text, i);
    return std::string(text.substr(0, i));
}

} // namespace platform::gui
