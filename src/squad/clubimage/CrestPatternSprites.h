#pragma once

#include "platform/math/Vec2.h"

#include <string>
#include <vector>

// The pattern pictures our own crest designs name ("crest_N_primary", "crest_N_secondary" and their
// "_plate" forms), drawn from shapes in white for the game to tint with the design's two colours:
// the primary picture is the whole shield, the secondary the design's charge on it.
class CrestPatternSprites {
public:
    // Designs 1 to DESIGNS have pictures.
    static constexpr int DESIGNS = 6;

    static std::string PrimaryName(int design, bool plate);
    static std::string SecondaryName(int design, bool plate);
    // Registers those the shared registry does not hold yet (a reset of Core empties it).
    static void RegisterMissing();
    // The shield in the unit square, flat at the top and pointed at the foot, its sides moved in by
    // `inset`; convex.
    static std::vector<platform::math::Vec2> ShieldOutline(float inset);
};
