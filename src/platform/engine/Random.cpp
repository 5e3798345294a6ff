/*
 * Draws integers and floats from one process-wide generator, seeded from the system on first use
 * until Seed replaces its state.
 */
#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace platform::engine {

namespace {
std::mt19937& Generator()
{
    static std::mt19937 generator(std::random_device{}());
    return generator;
}
} // namespace

void Random::Seed(std::uint32_t seed)
{
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // An empty range consumes no draw, so later values in a seeded sequence don't shift.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(Generator());
}

float Random::Range(float minInclusive, float maxInclusive)
{
    const float low = std::min(minInclusive, maxInclusive);
    const float high = std::max(minInclusive, maxInclusive);
    if (!(low < high)) {
        return low;
    }
    // uniform_real_distribution leaves out its upper bound; the next float up takes it in.
    std::uniform_real_distribution<float> distribution(low, std::nextafter(high, HUGE_VALF));
    // Rounding can produce the widened bound itself, so the result is capped at `high`.
    return std::min(distribution(Generator()), high);
}

} // namespace platform::engine
