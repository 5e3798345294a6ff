#pragma once

#include <cstdint>

namespace platform::engine {

// The engine's shared random source; seed it in tests for repeatable draws.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
};

} // namespace platform::engine
