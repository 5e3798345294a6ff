#pragma once

#include "livematch/animations/ChunkAnalysis.h"
#include "livematch/animations/ChunkInfo.h"

#include <vector>

namespace LiveAnimations {

// Reads the coming chunk from the live store, classifies it for the pitch animation and keeps
// animations apart. Static state of the one live match; main thread only.
class AnimationsManager {
public:
    static inline int lastMinuteAnimationStarts = 0;
    static inline int chunksToSkipForNextAnimation = 1;
    static inline int minutesToWait = 0;

    static void Initialize();
    static bool CanPlayAnyAnimation();
    static void AnimationStarted();

    static ChunkAnalysis GetCurrentChunkAnalysis();
    static std::vector<MatchSocketMinuteStatusModel> GetCurrentChunkEvents();
    static PlayingType DeterminePlayingType(const std::vector<MatchSocketMinuteStatusModel>& chunk);
    static ChunkInfo GatherChunkInformation(const std::vector<MatchSocketMinuteStatusModel>& chunk);
    static MatchSocketMinuteStatusModel GetKeyEvent(
        const std::vector<MatchSocketMinuteStatusModel>& chunk, PlayingType type);
};

} // namespace LiveAnimations
