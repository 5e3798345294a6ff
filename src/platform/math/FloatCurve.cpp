/*
 * Builds a clean key list once, finite, sorted and with distinct times, so that Evaluate can
 * search it by halves and interpolate.
 */
#include "platform/math/FloatCurve.h"

#include <algorithm>
#include <cmath>

namespace platform::math {

FloatCurve::FloatCurve(std::vector<Key> given)
{
    // Keys that are not numbers would make every look-up meaningless.
    std::erase_if(given, [](const Key& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); });
    // Stability keeps keys of equal time in the order given, which lets the loop below keep the
    // last one.
    std::stable_sort(given.begin(), given.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    for (const Key& k : given) {
        if (!keys.empty() && keys.back().time == k.time) {
            keys.back() = k;
        } else {
            keys.push_back(k);
        }
    }
}

float FloatCurve::Evaluate(float time) const
{
    if (keys.empty()) return 0.0f;
    if (std::isnan(time) || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Here time lies strictly between the first and last key, so both neighbours exist and their
    // times differ.
    const auto after
        = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

} // namespace platform::math
