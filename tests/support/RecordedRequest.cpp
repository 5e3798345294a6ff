/*
 * Looks up values in a recorded request and splits url-encoded text into the pairs it holds. The
 * three lookups share one linear search, which ignores case for headers only and returns the first
 * of several equal names.
 */
#include "support/RecordedRequest.h"

#include <algorithm>
#include <cctype>

namespace testsupport {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "%41+b" into "A b". A percent sign without two hex digits after it, as in "100%", is kept
// as it stands.
std::string Decode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else if (text[i] == '+') {
            decoded += ' ';
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::optional<std::string> Find(const RecordedRequest::Pairs& pairs, std::string_view name, bool ignoreCase)
{
    for (const auto& [key, value] : pairs) {
        // The four-iterator form also compares lengths, so a name that merely begins like the key
        // does not match.
        const bool same = ignoreCase ? std::equal(key.begin(), key.end(), name.begin(), name.end(),
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); })
                                     : key == name;
        if (same) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> RecordedRequest::Param(std::string_view name) const
{
    return Find(query, name, false);
}

std::optional<std::string> RecordedRequest::Header(std::string_view name) const
{
    return Find(headers, name, true);
}

std::optional<std::string> RecordedRequest::FormField(std::string_view name) const
{
    return Find(form, name, false);
}

// Splits before decoding, so an encoded "&" or "=" stays inside its value: "a=x%26y" gives one
// pair with "x&y". "a=1&&b" gives ("a", "1") and ("b", "").
RecordedRequest::Pairs RecordedRequest::ParseUrlEncoded(std::string_view text)
{
    Pairs pairs;
    while (!text.empty()) {
        const auto end = std::min(text.find('&'), text.size());
        const std::string_view part = text.substr(0, end);
        if (!part.empty()) {
            const auto equals = part.find('=');
            if (equals == std::string_view::npos) {
                pairs.emplace_back(Decode(part), "");
            } else {
                pairs.emplace_back(Decode(part.substr(0, equals)), Decode(part.substr(equals + 1)));
            }
        }
        // The last part has no "&" after it, so the step is capped at what is left.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pairs;
}

} // namespace testsupport
