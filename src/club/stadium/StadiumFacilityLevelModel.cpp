/*
 * Reads one facility level from JSON and converts its build time from text to a TimeSpan on the
 * way. ParseTimeSpan walks the text from left to right, while Take and TakeNumber cut off what
 * they match, so each step sees just the rest. A text that does not parse in full yields no value,
 * and Read then reports a failure to the reader.
 */
#include "club/stadium/StadiumFacilityLevelModel.h"

#include "platform/json/Reader.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using TimeSpan = StadiumFacilityLevelModel::TimeSpan;

// A whole number of at most `maxDigits` digits at the front of `text`, consumed.
std::optional<std::int64_t> TakeNumber(std::string_view& text, std::size_t maxDigits)
{
    std::size_t digits = 0;
    // Stops at maxDigits even if more digits follow. The surplus stays in the text and trips the
    // caller's next step: minutes "075" are taken as 07, and the 5 left over is neither a colon
    // nor the end.
    while (digits < text.size() && digits < maxDigits && text[digits] >= '0' && text[digits] <= '9') {
        ++digits;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    // The result needs no check: the range holds nothing but digits, and the callers' limit of
    // eight fits easily.
    std::from_chars(text.data(), text.data() + digits, value);
    text.remove_prefix(digits);
    return value;
}

// Consumes `c` on a match and otherwise leaves the text alone, so an optional sign or separator
// can simply be tried.
bool Take(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// The invariant form of a .NET TimeSpan: [-][d.]hh:mm[:ss[.fffffff]], each part in its range.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text)
{
    const bool negative = Take(text, '-');
    std::int64_t days = 0;
    // Days or hours; the character after it decides. Eight digits leave room for days, and too
    // large an hour is rejected by the range check below: 26 hours must come as "1.02:00", not
    // "26:00".
    auto first = TakeNumber(text, 8);
    if (!first) {
        return std::nullopt;
    }
    if (Take(text, '.')) {
        days = *first;
        first = TakeNumber(text, 2);
        if (!first) {
            return std::nullopt;
        }
    }
    const std::int64_t hours = *first;
    if (!Take(text, ':')) {
        return std::nullopt;
    }
    const auto minutes = TakeNumber(text, 2);
    if (!minutes) {
        return std::nullopt;
    }
    std::int64_t seconds = 0;
    std::int64_t milliseconds = 0;
    if (Take(text, ':')) {
        const auto s = TakeNumber(text, 2);
        if (!s) {
            return std::nullopt;
        }
        seconds = *s;
        if (Take(text, '.')) {
            // The digit count comes from how much the text shrinks, because the number alone loses
            // leading zeros. For ".05" the value is 5 with two digits; five more zeros make
            // 500,000, and dividing by 10,000 gives 50 ms. Anything finer than a millisecond is
            // dropped.
            const std::size_t before = text.size();
            const auto fraction = TakeNumber(text, 7);
            if (!fraction) {
                return std::nullopt;
            }
            std::int64_t scaled = *fraction;
            for (std::size_t d = before - text.size(); d < 7; ++d) {
                scaled *= 10;
            }
            milliseconds = scaled / 10'000;
        }
    }
    // Unread text fails the whole parse. Days have no check of their own; their eight digits keep
    // the total far inside 64 bits.
    if (!text.empty() || hours > 23 || *minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    // "1.02:30:15.5" is 26 hours, 1,590 minutes, 95,415 seconds and so 95,415,500 ms.
    const std::int64_t total = ((((days * 24 + hours) * 60 + *minutes) * 60 + seconds) * 1000) + milliseconds;
    return TimeSpan{negative ? -total : total};
}

} // namespace

void StadiumFacilityLevelModel::Read(platform::json::Reader& in, StadiumFacilityLevelModel& model)
{
    in.Read("level", model.Level);
    std::string buildingTime;
    // When no string was read, BuildingTime keeps the value it had.
    if (in.Read("building_time", buildingTime) == platform::json::FieldState::READ) {
        if (const auto span = ParseTimeSpan(buildingTime)) {
            model.BuildingTime = *span;
        } else {
            // Quotes at most 32 characters, so an overlong text cannot swell the message.
            in.Fail("Could not convert string to TimeSpan: " + buildingTime.substr(0, 32) + ".");
        }
    }
    in.Read("reward_description", model.RewardDescription);
    in.Read("speed_up_price", model.SpeedUpPrice);
    in.Read("upgrade_price", model.UpgradePrice);
    in.ReadList("dependant_facilities", model.DependantFacilities);
    in.Read("dependant_level", model.DependantFacilitiesRequiredLevel);
}
