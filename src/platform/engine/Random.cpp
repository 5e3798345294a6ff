#include "platform/engine/Random.h"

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
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(Generator());
}

} // namespace platform::engine
