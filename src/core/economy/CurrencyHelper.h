#pragma once

#include <string>

// Soft coins are counted in millions; these are their texts for display.
class CurrencyHelper {
public:
    static constexpr float MILLION_TO_K = 1000.0F;

    // 1.5 is "1.50 M", 0.25 is "250 K", in the current culture.
    static std::string CurrencyToHumanReadable(float value, bool HideFloatingPoint);
};
