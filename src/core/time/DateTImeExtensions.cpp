/*
 * Turns times into text in the device's culture. A remaining span is cut into days, hours, minutes
 * and seconds, from which an optional day label and a clock of two or three fields are joined. A
 * server date is shifted by the shared DateUtils::serverDiff, rounded if asked, formatted, and
 * then has its Spanish day-half marks turned into AM and PM.
 */
#include "core/time/DateTImeExtensions.h"

#include "core/text/LocalizedText.h"
#include "core/time/DateUtils.h"
#include "platform/device/DeviceCulture.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Culture.h"
#include "platform/text/DateTimeFormatter.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

using std::chrono::duration_cast;

// Span components as a signed span reports them: each one truncated toward zero.
struct SpanParts {
    std::int64_t days;
    std::int64_t hours;
    std::int64_t minutes;
    std::int64_t seconds;
};

// Each part is what the larger ones leave over: 97445 s gives 1 day, 3 h, 4 min and 5 s. Division
// truncates toward zero, so -90 s gives -1 min and -30 s, which the caller clamps to zero.
SpanParts Split(DateTImeExtensions::TimeSpan time)
{
    const auto totalSeconds = duration_cast<std::chrono::seconds>(time).count();
    return {totalSeconds / 86400, totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60};
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement that contains `from` cannot
    // loop forever.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

std::string DateTImeExtensions::ToDisplayableString(TimeSpan time, bool showUpTo48h, bool showOnlyDaysLabel)
{
    const auto& culture = platform::device::DeviceCulture::Current();
    const SpanParts parts = Split(time);

    std::string dayLabel;
    // A span under one day has no label. With showUpTo48h a single day has none either, because
    // its 24 hours are added to the clock below.
    if (parts.days > 0 && !(showUpTo48h && parts.days < 2)) {
        const std::string label
            = parts.days == 1 ? LocalizedText::Get("day_singular", "") : LocalizedText::Get("days_plural", "");
        dayLabel = platform::text::CompositeFormat::Format(culture, label, std::max<std::int64_t>(parts.days, 0)) + " ";
    }
    // Exactly one day still goes on to get its clock. The label returned here keeps its trailing
    // space.
    if (showOnlyDaysLabel && parts.days > 1) {
        return dayLabel;
    }

    const bool overADay = showUpTo48h && parts.days == 1;
    const std::int64_t hours = std::max<std::int64_t>(parts.hours, 0) + (overADay ? 24 : 0);
    const std::int64_t minutes = std::max<std::int64_t>(parts.minutes, 0);
    const std::int64_t seconds = std::max<std::int64_t>(parts.seconds, 0);
    // Only the hours part counts here, so two days, 4 min and 5 s show "04:05" after the label. A
    // day folded into the clock keeps the hours field: "24:04:05".
    if (parts.hours == 0 && !overADay) {
        return dayLabel + platform::text::CompositeFormat::Format(culture, "{0:00}:{1:00}", minutes, seconds);
    }
    return dayLabel + platform::text::CompositeFormat::Format(culture, "{0:00}:{1:00}:{2:00}", hours, minutes, seconds);
}

std::string DateTImeExtensions::ToDisplayableString(
    DateTime serverDateTime, std::string_view dateFormat, bool roundMinutes)
{
    DateTime local = serverDateTime + DateUtils::serverDiff;
    if (roundMinutes) {
        const auto secondOfMinute
            = duration_cast<std::chrono::seconds>(local - std::chrono::floor<std::chrono::minutes>(local)).count();
        // Rounds to the nearest minute: 12:00:30 moves to 12:01:00, while 12:00:29 is left with
        // its seconds.
        if (secondOfMinute >= 30) {
            local += std::chrono::seconds(60 - secondOfMinute);
        }
    }
    const auto& culture = platform::device::DeviceCulture::Current();
    // If the requested format fails, the culture's general format "G" is used, and if that fails
    // too, an empty text.
    std::string text = platform::text::DateTimeFormatter::Format(culture, local, dateFormat)
                           .ValueOr(platform::text::DateTimeFormatter::Format(culture, local, "G").ValueOr(""));
    // Spanish designators come with a plain or a no-break space depending on the culture data.
    for (const char* space : {" ", "\u00A0"}) {
        ReplaceAll(text, std::string("a.") + space + "m.", "AM");
        ReplaceAll(text, std::string("p.") + space + "m.", "PM");
    }
    return text;
}
