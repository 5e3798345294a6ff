#include "core/settings/StoredDateFormat.h"

#include "platform/json/DateTime.h"

#include <memory>
#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

using namespace std::chrono;

namespace {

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
    return platform::json::FormatDateTime(value);
}

std::optional<DateTime> StoredDateFormat::Parse(std::string_view text)
{
    // The fixed form, with or without milliseconds (earlier versions wrote none).
    if (auto fixed = platform::json::ParseDateTime(text)) {
        return fixed;
    }
    return ParseCulture(text);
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
