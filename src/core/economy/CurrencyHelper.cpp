/*
 * Formats an amount given in millions: from 1 upwards in size it stays in millions, and below that
 * it is multiplied by 1000 and marked K. The sign is set aside first, so -0.25 becomes "-250 K".
 */
#include "core/economy/CurrencyHelper.h"

#include "platform/device/DeviceCulture.h"
#include "platform/text/NumberFormatter.h"

#include <cmath>

std::string CurrencyHelper::CurrencyToHumanReadable(float value, bool HideFloatingPoint)
{
    const auto& culture = platform::device::DeviceCulture::Current();
    std::string text = value < 0 ? "-" : "";
    const float amount = std::fabs(value);
    if (amount >= 1.0F) {
        text += platform::text::NumberFormatter::Format(culture, amount, HideFloatingPoint ? "F0" : "F2").ValueOr("");
        return text + " M";
    }
    const float thousands = amount * MILLION_TO_K;
    // Whole thousands drop their decimals even when decimals are wanted: 0.25 gives "250 K", while
    // 0.0625 gives 62.5 and so two decimals.
    const bool whole = std::floor(thousands) == thousands;
    text += platform::text::NumberFormatter::Format(culture, thousands, HideFloatingPoint || whole ? "F0" : "F2")
                .ValueOr("");
    return text + " K";
}
