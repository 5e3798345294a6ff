#pragma once

#include "livematch/records/MatchSocketMinuteStatusModel.h"
#include "livematch/store/BoostMinuteStatus.h"
#include "livematch/store/LiveTactics.h"
#include "livematch/store/PlayersStatus.h"

#include <map>
#include <memory>

class MatchModel;

namespace LiveMatchCore {

// The store of the one live match at a time, read by every live view. Main thread only.
class Data {
public:
    // Built-in paces and chunk size, used also where the configured value is not usable.
    static constexpr int DEFAULT_CHUNK_MINUTES = 5;
    static constexpr float DEFAULT_SECONDS_PER_MINUTE = 1.0f;
    static constexpr float DEFAULT_TUTORIAL_SECONDS_PER_MINUTE = 0.1f;

    // Set and cleared by the live match manager; a reset keeps it.
    static inline std::shared_ptr<MatchModel> currentMatch;
    // Written by the live screen; a reset keeps it.
    static inline bool submenuCurrentlyVisible = false;
    // The next minute to show.
    static inline int currentMinute = 1;
    static inline int singleChunkMinutesCount = DEFAULT_CHUNK_MINUTES;
    static inline float singleMinuteSecondsDuration = DEFAULT_SECONDS_PER_MINUTE;
    static inline std::map<int, MatchSocketMinuteStatusModel> events;
    static inline std::shared_ptr<LiveMatchData::LiveTactics> currentTactics;
    static inline std::shared_ptr<LiveMatchData::LiveTactics> lastTacticsReceived;
    static inline std::shared_ptr<LiveMatchData::PlayersStatus> appliedPlayersStatus;
    static inline std::shared_ptr<LiveMatchData::PlayersStatus> currentLocalplayerChanges;
    static inline std::shared_ptr<LiveMatchData::PlayersStatus> unsavedLocalPlayerChanges;
    static inline std::shared_ptr<LiveMatchData::PlayersStatus> lastReceivedPlayersStatus;
    static inline bool isUserDragginAPlate = false;
    static inline bool areUnsavedPlayerChanges = false;
    static inline std::map<int, LiveMatchData::BoostMinuteStatus> boostsStatusPerMinute;
    static inline bool isAnimationPlaying = false;

    static void Initialize();
    // Everything but the current match and the screen flag, with the chunk size and the pace
    // read anew from the configuration.
    static void ResetData();
    // Back to the state before Initialize, the current match and the screen flag included: the
    // end of a run, and the start of every test.
    static void Forget();

    // The highest stored minute, 0 when none.
    static int NewestMinute();
};

} // namespace LiveMatchCore
