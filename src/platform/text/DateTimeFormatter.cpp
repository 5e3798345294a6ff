/*
 * Turns calendar times and durations into text according to a format string and, for dates, a
 * culture's conventions. A date is first split into plain calendar fields; a format of at most one
 * character is exchanged for a full pattern, and longer ones are taken as patterns themselves. One
 * left-to-right scan then expands the pattern, with an empty optional marking a format that cannot
 * be rendered. That optional becomes a failed Result only at the end, so the helpers never build
 * error texts. Durations bypass the pattern scan and the culture, having one fixed layout.
 */
#include "platform/text/DateTimeFormatter.h"

#include "platform/text/Culture.h"
#include "platform/text/CultureData.h"

#include <cstdlib>

namespace platform::text {

namespace {

constexpr int MAX_FRACTION_DIGITS = 7;
constexpr int MILLISECOND_DIGITS = 3;

struct Fields {
    int year = 0;
    unsigned month = 1;
    unsigned day = 1;
    unsigned weekday = 0; // Sunday = 0
    long long hour = 0;
    long long minute = 0;
    long long second = 0;
    long long millisecond = 0;
};

// Flooring to whole days, rather than truncating, keeps the time of day non-negative for values
// before 1970: one millisecond before the epoch reads as 1969-12-31 23:59:59.999.
Fields Split(DateTime value)
{
    using namespace std::chrono;
    const local_days day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{value - day};
    Fields fields;
    fields.year = static_cast<int>(date.year());
    fields.month = static_cast<unsigned>(date.month());
    fields.day = static_cast<unsigned>(date.day());
    fields.weekday = weekday{day}.c_encoding();
    fields.hour = time.hours().count();
    fields.minute = time.minutes().count();
    fields.second = time.seconds().count();
    fields.millisecond = time.subseconds().count();
    return fields;
}

// The width is a minimum and does not count the sign, so longer numbers are never cut: 7 at width
// 2 gives "07", while 2024 at width 3 stays "2024".
std::string Padded(long long value, int width)
{
    std::string text = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    }
    return value < 0 ? "-" + text : text;
}

// Requires `at` to be inside the text. The result is at least 1, so a caller that advances by it
// always makes progress.
std::size_t RunLength(std::string_view format, std::size_t at)
{
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at]) {
        ++end;
    }
    return end - at;
}

// A month name next to a day number takes the genitive form ("d MMMM" in Slavic cultures).
bool HasDayNumber(std::string_view format)
{
    // Quoted and escaped text is stepped over so that a literal 'd' is not taken for a day. Runs
    // of three or more are weekday names and do not count either: "dddd MMMM" gives false, "d
    // MMMM" gives true.
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const auto close = format.find(c, i + 1);
            i = close == std::string_view::npos ? format.size() : close + 1;
        } else if (c == '\\') {
            i += 2;
        } else if (c == 'd') {
            const std::size_t run = RunLength(format, i);
            if (run <= 2) {
                return true;
            }
            i += run;
        } else {
            ++i;
        }
    }
    return false;
}

// UTF-8 continuation bytes have the form 10xxxxxx, so the loop extends the first byte by all that
// follow it. Cutting after a single byte would split a non-ASCII designator and yield invalid
// UTF-8.
std::string FirstCodePoint(const std::string& text)
{
    if (text.empty()) {
        return text;
    }
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return text.substr(0, length);
}

// Expands a custom pattern, consuming a run of equal letters as one field whose length selects the
// form. Returns nothing as soon as it meets something it cannot render, and the partial output is
// dropped.
std::optional<std::string> FormatCustom(const CultureData& data, const Fields& fields, std::string_view format)
{
    std::string out;
    // Decided once for the whole pattern before the scan, because the day number may come after
    // the month, as in "MMMM d".
    const bool genitive = HasDayNumber(format);
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        const std::size_t run = RunLength(format, i);
        const int count = static_cast<int>(run);
        switch (c) {
        case 'd':
            if (count <= 2) {
                out.append(Padded(fields.day, count));
            } else {
                out.append(count == 3 ? data.abbreviatedDayNames[fields.weekday] : data.dayNames[fields.weekday]);
            }
            i += run;
            break;
        case 'M': {
            // The month field counts from 1, the name arrays from 0.
            const std::size_t index = fields.month - 1;
            if (count <= 2) {
                out.append(Padded(fields.month, count));
            } else if (count == 3) {
                out.append(genitive ? data.abbreviatedMonthGenitiveNames[index] : data.abbreviatedMonthNames[index]);
            } else {
                out.append(genitive ? data.monthGenitiveNames[index] : data.monthNames[index]);
            }
            i += run;
            break;
        }
        case 'y':
            // One or two letters keep only the last two digits of the year, longer runs the whole
            // year padded to the run length: 2007 gives "7" for "y", "07" for "yy" and "02007" for
            // "yyyyy".
            out.append(count <= 2 ? Padded(fields.year % 100, count) : Padded(fields.year, count));
            i += run;
            break;
        case 'h': {
            // The 12-hour clock has no hour zero: 0 and 12 both show as 12, and 13 shows as 1.
            const long long twelve = fields.hour % 12 == 0 ? 12 : fields.hour % 12;
            out.append(Padded(twelve, std::min(count, 2)));
            i += run;
            break;
        }
        case 'H':
            out.append(Padded(fields.hour, std::min(count, 2)));
            i += run;
            break;
        case 'm':
            out.append(Padded(fields.minute, std::min(count, 2)));
            i += run;
            break;
        case 's':
            out.append(Padded(fields.second, std::min(count, 2)));
            i += run;
            break;
        case 'f':
        case 'F': {
            if (count > MAX_FRACTION_DIGITS) {
                return std::nullopt;
            }
            // The fraction is cut, not rounded, so it can never carry into the seconds. With 45 ms
            // the text starts as "045": "ff" shortens it to "04" and "fffff" extends it to
            // "04500".
            std::string digits = Padded(fields.millisecond, MILLISECOND_DIGITS);
            digits.resize(static_cast<std::size_t>(count), '0');
            // The upper-case form drops trailing zeros: 120 ms under "FFF" gives "12", and 0 ms
            // leaves no digits at all.
            if (c == 'F') {
                const auto last = digits.find_last_not_of('0');
                digits.resize(last == std::string::npos ? 0 : last + 1);
                // A whole second drops its decimal point along with the digits.
                if (digits.empty() && !out.empty() && out.back() == '.') {
                    out.pop_back();
                }
            }
            out.append(digits);
            i += run;
            break;
        }
        case 't': {
            const std::string& designator = fields.hour < 12 ? data.amDesignator : data.pmDesignator;
            out.append(count == 1 ? FirstCodePoint(designator) : designator);
            i += run;
            break;
        }
        case 'g':
        case 'K':
        case 'z':
            // A DateTime carries no time zone, so there is no offset to print; failing is better
            // than inventing one.
            return std::nullopt;
        case ':':
            out.append(data.timeSeparator);
            ++i;
            break;
        case '/':
            out.append(data.dateSeparator);
            ++i;
            break;
        case '\'':
        case '"': {
            ++i;
            bool closed = false;
            while (i < format.size()) {
                if (format[i] == c) {
                    closed = true;
                    ++i;
                    break;
                }
                // A backslash inside quotes makes the next character literal, which lets a quoted
                // text contain its own quote character.
                if (format[i] == '\\' && i + 1 < format.size()) {
                    ++i;
                }
                out.push_back(format[i++]);
            }
            if (!closed) {
                return std::nullopt;
            }
            break;
        }
        case '%':
            // "%d" is the custom day, not the standard short date; "%%" means nothing.
            if (i + 1 >= format.size() || format[i + 1] == '%') {
                return std::nullopt;
            }
            ++i;
            break;
        case '\\':
            if (i + 1 >= format.size()) {
                return std::nullopt;
            }
            out.push_back(format[i + 1]);
            i += 2;
            break;
        default:
            // Bytes outside the pattern language are copied one at a time, which leaves multi-byte
            // UTF-8 sequences intact.
            out.push_back(c);
            ++i;
            break;
        }
    }
    return out;
}

std::optional<std::string> StandardPattern(const CultureData& data, char letter)
{
    switch (letter) {
    case 'd':
        return data.shortDatePattern;
    case 'D':
        return data.longDatePattern;
    case 't':
        return data.shortTimePattern;
    case 'T':
        return data.longTimePattern;
    case 'g':
        // The general formats have no pattern of their own; they join the short date with the
        // short or the long time.
        return data.shortDatePattern + " " + data.shortTimePattern;
    case 'G':
        return data.shortDatePattern + " " + data.longTimePattern;
    case 'M':
    case 'm':
        return data.monthDayPattern;
    case 'Y':
    case 'y':
        return data.yearMonthPattern;
    case 's':
        // The separators are quoted so that they stay '-' and ':' in every culture; an unquoted
        // ':' would be replaced by the culture's time separator.
        return std::string("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
    default:
        return std::nullopt;
    }
}

Result<std::string> Reported(std::optional<std::string> text, std::string_view spec, const char* kind)
{
    if (!text) {
        return Result<std::string>::Fail(
            "'" + std::string(spec) + "' is not a " + kind + " format this formatter knows");
    }
    return std::move(*text);
}

} // namespace

Result<std::string> DateTimeFormatter::Format(const Culture& culture, DateTime value, std::string_view spec)
{
    const CultureData& data = culture.Data();
    const Fields fields = Split(value);
    // A single character always means a standard format, so a lone custom letter has to be written
    // with '%', as in "%d". The looked-up pattern goes straight to FormatCustom, so it is not
    // itself looked up as a standard format. Errors quote the caller's spec rather than the
    // expanded pattern.
    if (spec.size() <= 1) {
        const std::optional<std::string> pattern = StandardPattern(data, spec.empty() ? 'G' : spec[0]);
        if (!pattern) {
            return Reported(std::nullopt, spec, "date");
        }
        return Reported(FormatCustom(data, fields, *pattern), spec, "date");
    }
    return Reported(FormatCustom(data, fields, spec), spec, "date");
}

Result<std::string> DateTimeFormatter::Format(TimeSpan value, std::string_view spec)
{
    if (!spec.empty() && spec != "c" && spec != "t" && spec != "T") {
        return Reported(std::nullopt, spec, "duration");
    }
    const bool negative = value.count() < 0;
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest
    // representable count, whose signed negation would overflow.
    const unsigned long long total = negative ? 0ULL - static_cast<unsigned long long>(value.count())
                                              : static_cast<unsigned long long>(value.count());
    const unsigned long long milliseconds = total % 1000;
    const unsigned long long seconds = total / 1000 % 60;
    const unsigned long long minutes = total / 60'000 % 60;
    const unsigned long long hours = total / 3'600'000 % 24;
    const unsigned long long days = total / 86'400'000;
    std::string out = negative ? "-" : "";
    // Days appear only when there are any, while hours, minutes and seconds always do: 90,061,005
    // ms gives "1.01:01:01.0050000".
    if (days > 0) {
        out.append(std::to_string(days)).append(".");
    }
    out.append(Padded(static_cast<long long>(hours), 2)).append(":");
    out.append(Padded(static_cast<long long>(minutes), 2)).append(":");
    out.append(Padded(static_cast<long long>(seconds), 2));
    if (milliseconds > 0) {
        // Seven decimals, as a tick-based duration prints them.
        out.append(".").append(Padded(static_cast<long long>(milliseconds), 3)).append("0000");
    }
    return out;
}

} // namespace platform::text
