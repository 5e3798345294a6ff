#pragma once

#include "livematch/animations/PlayingType.h"
#include "livematch/records/MatchSocketMinuteStatusModel.h"

#include <vector>

namespace LiveAnimations {

// One analysis of the coming chunk: which animation fits it and where on the pitch it plays.
struct ChunkAnalysis {
    std::vector<MatchSocketMinuteStatusModel> chunkEvents;
    PlayingType playingType = PlayingType::NONE;
    MatchSocketMinuteStatusModel keyEvent;
    // In the second half the away team plays on the lower half of the pitch view.
    bool awayIsDown = false;
    bool eventFromLocalTeam = false;
    bool eventFromBottomTeam = false;
};

} // namespace LiveAnimations
