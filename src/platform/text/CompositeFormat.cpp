/*
 * Expands composite formats in one pass over the text, copying literals and replacing each item
 * with its formatted, padded argument. The parsing helpers share a position that they move forward
 * as they read. A failure anywhere discards the partial output, and the public call then returns
 * the format itself. Single values are dispatched by their type to the number or date formatter.
 */
#include "platform/text/CompositeFormat.h"

#include "platform/text/DateTimeFormatter.h"
#include "platform/text/NumberFormatter.h"

#include <optional>

namespace platform::text {

namespace {

// Both bounds as .NET has them; they also keep a typo from asking for a huge padding.
constexpr std::size_t INDEX_LIMIT = 1'000'000;
constexpr std::size_t WIDTH_LIMIT = 1'000'000;

// Counts the bytes that do not continue a UTF-8 sequence: "é" is 0xC3 0xA9, the second byte
// matches 10xxxxxx, so the count is 1.
std::size_t CodePoints(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// Reads digits from `at` and leaves it on the first character after them: "12,5" gives 12 with
// `at` on the comma. No digit, or a value that reaches `limit`, gives nullopt.
std::optional<std::size_t> ReadNumber(std::string_view format, std::size_t& at, std::size_t limit)
{
    if (at >= format.size() || format[at] < '0' || format[at] > '9') {
        return std::nullopt;
    }
    std::size_t value = 0;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
        value = value * 10 + static_cast<std::size_t>(format[at] - '0');
        // Tested after each digit, so a long run of digits stops here before the value can
        // overflow.
        if (value >= limit) {
            return std::nullopt;
        }
        ++at;
    }
    return value;
}

void SkipSpaces(std::string_view format, std::size_t& at)
{
    while (at < format.size() && format[at] == ' ') {
        ++at;
    }
}

std::optional<std::string> Apply(const Culture& culture, std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size());
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        // Outside an item a closing brace is valid just as the first of a pair.
        if (c == '}') {
            if (at + 1 < format.size() && format[at + 1] == '}') {
                out.push_back('}');
                at += 2;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out.push_back(c);
            ++at;
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '{') {
            out.push_back('{');
            at += 2;
            continue;
        }
        ++at;
        const std::optional<std::size_t> index = ReadNumber(format, at, INDEX_LIMIT);
        if (!index) {
            return std::nullopt;
        }
        SkipSpaces(format, at);
        bool leftAligned = false;
        std::size_t width = 0;
        if (at < format.size() && format[at] == ',') {
            ++at;
            SkipSpaces(format, at);
            // The minus is taken here because ReadNumber accepts digits alone; it chooses the side
            // and the width stays positive.
            if (at < format.size() && format[at] == '-') {
                leftAligned = true;
                ++at;
            }
            const std::optional<std::size_t> readWidth = ReadNumber(format, at, WIDTH_LIMIT);
            if (!readWidth) {
                return std::nullopt;
            }
            width = *readWidth;
            SkipSpaces(format, at);
        }
        std::string_view spec;
        if (at < format.size() && format[at] == ':') {
            const std::size_t start = ++at;
            // An opening brace also ends the format, and the test for '}' below then rejects the
            // item. Braces therefore cannot be escaped inside a format.
            while (at < format.size() && format[at] != '}' && format[at] != '{') {
                ++at;
            }
            spec = format.substr(start, at - start);
            if (spec.empty()) {
                return std::nullopt;
            }
        }
        if (at >= format.size() || format[at] != '}') {
            return std::nullopt;
        }
        ++at;
        // The index is checked once the item has parsed, and before it is used on `args`.
        if (*index >= args.size()) {
            return std::nullopt;
        }
        const Result<std::string> text = CompositeFormat::FormatValue(culture, args[*index], spec);
        if (!text) {
            return std::nullopt;
        }
        // Width counts code points, not bytes, so accented text lines up. "{0,5}" with "ab" puts 3
        // spaces before it, "{0,-5}" puts them after; a text longer than the width is kept whole.
        const std::size_t length = CodePoints(*text);
        const std::size_t padding = width > length ? width - length : 0;
        if (!leftAligned) {
            out.append(padding, ' ');
        }
        out.append(*text);
        if (leftAligned) {
            out.append(padding, ' ');
        }
    }
    return out;
}

} // namespace

std::string CompositeFormat::Format(const Culture& culture, std::string_view format, std::span<const FormatArg> args)
{
    std::optional<std::string> result = Apply(culture, format, args);
    return result ? std::move(*result) : std::string(format);
}

Result<std::string> CompositeFormat::FormatValue(const Culture& culture, const FormatArg& arg, std::string_view spec)
{
    // The branch is chosen at compile time for each type the argument can hold. Types not named
    // here go to the number formatter, so a new kind that is not a number needs its own branch
    // before the last one.
    return std::visit(
        [&](const auto& value) -> Result<std::string> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return value; // a text has no format of its own
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return DateTimeFormatter::Format(culture, value, spec);
            } else if constexpr (std::is_same_v<T, TimeSpan>) {
                // A time span is formatted without the culture.
                return DateTimeFormatter::Format(value, spec);
            } else {
                return NumberFormatter::Format(culture, value, spec);
            }
        },
        arg.Get());
}

} // namespace platform::text
