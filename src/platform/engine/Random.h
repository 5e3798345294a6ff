#pragma once

#include <cstdint>

namespace platform::engine {

// The engine's shared random source; seed it in tests for repeatable draws.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive]; the bounds may come in either order.
    static float Range(float minInclusive, float maxInclusive);
};

} // namespace platform::engine
