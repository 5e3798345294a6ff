#include "core/settings/StoredDateFormat.h"

#include <cstdio>
#include <memory>
#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

using namespace std::chrono;

namespace {

std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

icu::UnicodeString PatternOf(const icu::DateFormat* format)
{
    icu::UnicodeString pattern;
    if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format)) {
        simple->toPattern(pattern);
    }
    return pattern;
}

// Culture texts differ in their kinds of blanks (no-break spaces before the day period); only the
// fields matter.
icu::UnicodeString PlainBlanks(icu::UnicodeString text)
{
    text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x202F)), icu::UnicodeString(" "));
    text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x00A0)), icu::UnicodeString(" "));
    return text;
}

} // namespace

std::string StoredDateFormat::Format(DateTime value)
{
    const auto day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(value - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<DateTime> StoredDateFormat::Parse(std::string_view text)
{
    if (auto fixed = ParseFixed(text)) {
        return fixed;
    }
    return ParseCulture(text);
}

std::optional<DateTime> StoredDateFormat::ParseFixed(std::string_view text)
{
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':'
        || text[16] != ':') {
        return std::nullopt;
    }
    const auto y = Digits(text, 0, 4);
    const auto mo = Digits(text, 5, 2);
    const auto d = Digits(text, 8, 2);
    const auto h = Digits(text, 11, 2);
    const auto mi = Digits(text, 14, 2);
    const auto s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59) {
        return std::nullopt;
    }
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    if (!date.ok() || *y < 1) {
        return std::nullopt;
    }
    return DateTime{local_days{date}} + hours{*h} + minutes{*mi} + seconds{*s};
}

std::optional<DateTime> StoredDateFormat::ParseCulture(std::string_view text)
{
    // The general form of the culture: short date, then the time to the second.
    const icu::Locale& culture = icu::Locale::getDefault();
    std::unique_ptr<icu::DateFormat> datePart(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, culture));
    std::unique_ptr<icu::DateFormat> timePart(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, culture));
    if (!datePart || !timePart) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(
        PlainBlanks(PatternOf(datePart.get())) + " " + PlainBlanks(PatternOf(timePart.get())), culture, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // Read as a calendar value: no zone may shift it, and no overflowing field may roll over.
    format.setTimeZone(*icu::TimeZone::getGMT());
    format.setCalendarLenient(false);
    const icu::UnicodeString input
        = PlainBlanks(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))));
    icu::ParsePosition position(0);
    const UDate parsed = format.parse(input, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) {
        return std::nullopt;
    }
    const auto sinceEpoch = floor<seconds>(milliseconds{static_cast<long long>(parsed)});
    return DateTime{local_days{year{1970} / 1 / 1}} + sinceEpoch;
}
