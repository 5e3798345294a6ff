#pragma once

namespace LiveAnimations {

// The shape of a coming chunk of minutes, and the key of the animations that show it.
enum class PlayingType : int {
    NONE = 0,
    COMMON_PLAYING = 1,
    GOAL_PLAYING = 2,
    FREEKICK_MISS = 3,
    FREEKICK_DIRECT_GOAL = 4,
    FREEKICK_PASS_GOAL = 5,
    FOULT_COMMIT = 6,
};

} // namespace LiveAnimations
