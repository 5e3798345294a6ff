#pragma once

#include "platform/math/Vec2.h"

#include <string>
#include <vector>

// The pattern pictures our own shirt designs name ("jersey_N_primary", "jersey_N_secondary" and
// their "_plate" forms), drawn from shapes in white for the game to tint with the design's two
// colours: the primary picture is the whole shirt, the secondary the design's pattern on it. The
// plate forms fit the plate's small shirt and keep their patterns broad so they read at its size.
class JerseyPatternSprites {
public:
    // Designs 1 to DESIGNS have pictures.
    static constexpr int DESIGNS = 6;

    static std::string PrimaryName(int design, bool plate);
    static std::string SecondaryName(int design, bool plate);
    // Registers those the shared registry does not hold yet (a reset of Core empties it).
    static void RegisterMissing();
    // The shirt's outline in the unit square, its sides moved in by `inset`; not convex.
    static std::vector<platform::math::Vec2> ShirtOutline(float inset);
};
