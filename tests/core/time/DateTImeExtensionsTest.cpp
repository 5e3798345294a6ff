/*
 * Turns time spans and server dates into the texts a player reads. Countdowns take their day words
 * from Core::localizationManager, and dates are shifted by DateUtils::serverDiff, so both have to
 * be set before the conversion is called. The culture is set as well, since the date test switches
 * it to show what must not change with it.
 */
#include "support/CoreFixture.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "core/time/DateTImeExtensions.h"
#include "core/time/DateUtils.h"
#include "platform/device/DeviceCulture.h"
#include "platform/text/Culture.h"

#include <chrono>

using namespace std::chrono;

namespace {

class DateTImeExtensionsTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        Core::localizationManager = std::make_shared<LocalizationManager>();
        Core::localizationManager->LoadStrings(R"({"day_singular": "{0} day", "days_plural": "{0} days"})");
        platform::device::DeviceCulture::SetCurrent(*platform::text::Culture::Create("en-US"));
    }
};

// Adds the parts as durations, so the sum can be negated to stand for a countdown that has run
// out.
DateTImeExtensions::TimeSpan Span(int d, int h, int m, int s)
{
    return duration_cast<milliseconds>(days{d} + hours{h} + minutes{m} + seconds{s});
}

TEST_F(DateTImeExtensionsTest, CountdownTexts)
{
    struct Case {
        DateTImeExtensions::TimeSpan span;
        bool upTo48h;
        bool onlyDays;
        const char* expected;
    };
    // Hours are left out when they are zero, unless upTo48h folds a day into them: 1 day 3 hours
    // becomes 24 + 3 = 27. With onlyDays, three days drop the clock but keep the trailing space,
    // while a single day still shows the clock. A negative span shows zeros, yet its size still
    // picks the layout: minus two hours keeps the hours field.
    const Case cases[] = {
        {Span(0, 0, 5, 3), false, false, "05:03"},
        {Span(0, 2, 5, 3), false, false, "02:05:03"},
        {Span(1, 3, 4, 5), false, false, "1 day 03:04:05"},
        {Span(1, 3, 4, 5), true, false, "27:04:05"},
        {Span(1, 0, 4, 5), true, false, "24:04:05"},
        {Span(1, 0, 4, 5), false, false, "1 day 04:05"},
        {Span(3, 2, 0, 0), false, true, "3 days "},
        {Span(3, 2, 0, 0), false, false, "3 days 02:00:00"},
        {Span(1, 2, 0, 0), false, true, "1 day 02:00:00"},
        {-Span(0, 0, 3, 0), false, false, "00:00"},
        {-Span(0, 2, 0, 0), false, false, "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTImeExtensions::ToDisplayableString(c.span, c.upTo48h, c.onlyDays), c.expected)
            << duration_cast<seconds>(c.span).count() << " s, upTo48h " << c.upTo48h << ", onlyDays " << c.onlyDays;
    }
}

TEST_F(DateTImeExtensionsTest, ServerDatesShowInLocalTimeWithOptionalRounding)
{
    const DateTime server = DateTime{local_days{year{2024} / 6 / 5}} + hours{12} + minutes{15};
    // The offset is local minus server time, so 12:15 on the server is shown as 10:15.
    DateUtils::serverDiff = -hours{2};
    EXPECT_EQ(DateTImeExtensions::ToDisplayableString(server + seconds{30}, "HH:mm:ss", true), "10:16:00");
    // Rounding acts from 30 seconds up. At 29 the seconds stay as they are and are not cut to 00.
    EXPECT_EQ(DateTImeExtensions::ToDisplayableString(server + seconds{29}, "HH:mm:ss", true), "10:15:29");
    EXPECT_EQ(DateTImeExtensions::ToDisplayableString(server + seconds{30}, "HH:mm:ss", false), "10:15:30");

    // The markers stay AM and PM under a Spanish culture too. Six hours later the local time is
    // 16:15, written as 04:15.
    platform::device::DeviceCulture::SetCurrent(*platform::text::Culture::Create("es-ES"));
    EXPECT_EQ(DateTImeExtensions::ToDisplayableString(server, "hh:mm tt", false), "10:15 AM");
    EXPECT_EQ(DateTImeExtensions::ToDisplayableString(server + hours{6}, "hh:mm tt", false), "04:15 PM");
}

} // namespace
