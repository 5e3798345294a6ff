#pragma once

namespace LiveAnimations {

// What the first minutes of a chunk hold, as the playing type is decided from it.
struct ChunkInfo {
    bool goalInMinute1or2 = false;
    bool hasSubstitutions = false;
    bool cardInMinute1or2 = false;
    // In minutes 3 to 5.
    bool hasAnyCardEvent = false;
    bool hasAnyGoalEvent = false;
    // From the third minute on, the first card, injury or goal is a goal.
    bool goalIsFirstEventInChunk = false;
};

} // namespace LiveAnimations
