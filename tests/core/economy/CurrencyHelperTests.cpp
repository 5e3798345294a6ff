/*
 * Checks the text CurrencyHelper makes of an amount counted in millions, over a table of amounts,
 * cultures and the flag that drops the decimals. Each row sets the device culture before the call,
 * since the decimal separator of the result follows it.
 */
#include "core/economy/CurrencyHelper.h"
#include "core/locator/Core.h"
#include "platform/device/DeviceCulture.h"
#include "platform/text/Culture.h"

#include <gtest/gtest.h>

namespace {

class CurrencyHelperTest : public testing::Test {
protected:
    void TearDown() override { Core::Teardown(); }
};

TEST_F(CurrencyHelperTest, MillionsAndThousandsTexts)
{
    // Amounts below one million turn into thousands: 0.0625 is 62.5 thousand. With the flag, 1.5
    // gives "2 M" but 62.5 gives "62 K", so the expected texts fit halves going to the even digit.
    const struct {
        const char* culture;
        float value;
        bool hide;
        const char* expected;
    } cases[] = {
        {"en-US", 1.5F, false, "1.50 M"},
        {"en-US", 1.5F, true, "2 M"},
        {"en-US", 1.0F, false, "1.00 M"},
        {"en-US", 12.25F, false, "12.25 M"},
        {"en-US", 1500.0F, false, "1500.00 M"},
        {"en-US", 0.5F, false, "500 K"},
        {"en-US", 0.0625F, false, "62.50 K"},
        {"en-US", 0.0625F, true, "62 K"},
        {"en-US", 0.0F, false, "0 K"},
        {"en-US", -2.0F, false, "-2.00 M"},
        {"en-US", -0.25F, false, "-250 K"},
        {"de-DE", 1.5F, false, "1,50 M"},
        {"de-DE", 0.0625F, false, "62,50 K"},
    };
    for (const auto& c : cases) {
        platform::device::DeviceCulture::SetCurrent(platform::text::Culture::Create(c.culture).Value());
        EXPECT_EQ(CurrencyHelper::CurrencyToHumanReadable(c.value, c.hide), c.expected)
            << c.culture << " " << c.value << " " << c.hide;
    }
}

} // namespace
