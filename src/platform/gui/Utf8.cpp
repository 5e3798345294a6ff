/*
 * Decodes and builds UTF-8 text one code point at a time. Next is the one decoder, and Length
 * counts by calling it, so the two agree on broken text; PopBack works from the end on byte
 * patterns alone.
 */
#include "platform/gui/Utf8.h"

namespace platform::gui {

// The caller must pass an index below text.size(), as the first byte is read unchecked. The index
// moves by at least one, so a loop over the text ends.
char32_t Utf8::Next(std::string_view text, std::size_t& index)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(index);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++index;
        return lead;
    }
    // A sequence cut off by the end of the text gives U+FFFD for its first byte.
    if (extra < 0 || index + std::size_t(extra) >= text.size()) {
        ++index;
        return U'\uFFFD';
    }
    // The shift keeps the lead's payload bits: C3 A9 has extra 1, so 0xC3 & 0x1F is 3, and 3 << 6
    // | 0x29 is U+00E9.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cont = byte(index + std::size_t(k));
        if ((cont & 0xC0) != 0x80) {
            // Moving one byte only lets the next call start on the byte that broke the sequence,
            // which may be a lead itself.
            ++index;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (cont & 0x3F);
    }
    index += std::size_t(extra) + 1;
    return cp;
}

void Utf8::Append(std::string& text, char32_t cp)
{
    if (cp < 0x80) {
        text += char(cp);
    } else if (cp < 0x800) {
        text += char(0xC0 | (cp >> 6));
        text += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        text += char(0xE0 | (cp >> 12));
        text += char(0x80 | ((cp >> 6) & 0x3F));
        text += char(0x80 | (cp & 0x3F));
    } else {
        text += char(0xF0 | (cp >> 18));
        text += char(0x80 | ((cp >> 12) & 0x3F));
        text += char(0x80 | ((cp >> 6) & 0x3F));
        text += char(0x80 | (cp & 0x3F));
    }
}

void Utf8::PopBack(std::string& text)
{
    // Continuation bytes (10xxxxxx) are taken off until the byte that starts the character has
    // gone too.
    while (!text.empty()) {
        unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) return;
    }
}

std::size_t Utf8::Length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        Next(text, i);
        ++count;
    }
    return count;
}

} // namespace platform::gui
