#include "club/secondcoach/SecondCoachLevels.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The float nearest to 1/3, widened: slightly above a third, so a few levels are reached one
// point early. The server computes the same.
constexpr double CUBE_ROOT_EXPONENT = static_cast<double>(1.0F / 3.0F);
constexpr std::int64_t MAX_CUBED_STEP = 754;

} // namespace

int SecondCoachLevels::GetLevelForExperience(int totalExp) const
{
    // Four times the experience must stay an int, as the server's arithmetic has it.
    if (totalExp <= 0 || totalExp > std::numeric_limits<int>::max() / 4) {
        return 1;
    }
    const float scaled = static_cast<float>(totalExp * 4) / 5.0F;
    const double root = std::pow(static_cast<double>(scaled), CUBE_ROOT_EXPONENT);
    return static_cast<int>(std::floor(root)) + 1;
}

int SecondCoachLevels::GetMinimumExperienceForLevel(int level) const
{
    if (level <= 1) {
        return 0;
    }
    // Past level 755 the server's int product 5 (l - 1)^3 would overflow.
    const std::int64_t a = static_cast<std::int64_t>(level) - 1;
    if (a > MAX_CUBED_STEP) {
        return std::numeric_limits<int>::max();
    }
    const auto product = static_cast<int>(a * a * a * 5);
    return static_cast<int>(std::ceil(static_cast<float>(product) * 0.25F));
}
