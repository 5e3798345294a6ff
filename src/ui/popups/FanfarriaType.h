#pragma once

// The moments a celebration popup is shown for; the popup factory takes them before the
// celebration's own controller is known to it.
enum class FanfarriaType : int {
    EMPTY = 0,
    MATCH_WON = 1,
    PLAYER_PURCHASED = 2,
    SPONSOR_CONTRACT = 3,
    TERRAIN_CONSTRUCTION_STARTS = 4,
    MATCH_DRAW = 5,
    MATCH_LOSE = 6,
    TUTORIAL_FRIENDLY_MATCH_SCHEDULED = 7,
    TUTORIAL_TRAINING_COMPLETED = 8,
    TUTORIAL_COMPLETED = 9,
    TUTORIAL_AUCTION_FINISHED = 10,
};
