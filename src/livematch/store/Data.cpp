/*
 * Resets the live match's shared store and looks up its newest minute. Initialize makes fresh
 * tactics objects and then runs ResetData, which also takes the chunk size and the minute pace
 * from the configuration. Forget runs the same reset but drops the match and the shared objects
 * too, so Initialize or ResetData has to run before those objects are used again.
 */
#include "livematch/store/Data.h"

#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/TutorialProgress.h"

#include <cmath>

namespace LiveMatchCore {

namespace {

// A pace of zero or below would make the minute timer spin within one frame.
float UsablePace(float configured, float fallback)
{
    // The finiteness test also turns away NaN and infinity, with which no next minute would come
    // due.
    return std::isfinite(configured) && configured > 0.0f ? configured : fallback;
}

} // namespace

void Data::Initialize()
{
    events.clear();
    boostsStatusPerMinute.clear();
    // New objects replace the old ones here, so a pointer kept from an earlier match stops
    // following the store; ResetData alone reuses them in place.
    currentTactics = std::make_shared<LiveMatchData::LiveTactics>();
    lastTacticsReceived = std::make_shared<LiveMatchData::LiveTactics>();
    ResetData();
}

void Data::ResetData()
{
    currentMinute = 1;
    IConfiguration* configuration = Core::configuration.get();
    const int chunk = configuration ? configuration->GetPreviewRefreshMatchMinutes() : DEFAULT_CHUNK_MINUTES;
    singleChunkMinutesCount = chunk > 0 ? chunk : DEFAULT_CHUNK_MINUTES;
    if (TutorialProgress::IsTutorialFinished()) {
        singleMinuteSecondsDuration = UsablePace(
            configuration ? configuration->GetRealtimeSecondsPerMatchMinutes() : DEFAULT_SECONDS_PER_MINUTE,
            DEFAULT_SECONDS_PER_MINUTE);
    } else {
        singleMinuteSecondsDuration = UsablePace(
            configuration ? configuration->GetTutorialRealtimeSecondsPerMatchMinutes() : DEFAULT_SECONDS_PER_MINUTE,
            DEFAULT_TUTORIAL_SECONDS_PER_MINUTE);
    }
    events.clear();
    if (!currentTactics) {
        currentTactics = std::make_shared<LiveMatchData::LiveTactics>();
    } else {
        currentTactics->ResetData();
    }
    if (!lastTacticsReceived) {
        lastTacticsReceived = std::make_shared<LiveMatchData::LiveTactics>();
    } else {
        lastTacticsReceived->ResetData();
    }
    appliedPlayersStatus.reset();
    currentLocalplayerChanges = std::make_shared<LiveMatchData::PlayersStatus>(true);
    unsavedLocalPlayerChanges = std::make_shared<LiveMatchData::PlayersStatus>(true);
    lastReceivedPlayersStatus.reset();
    isUserDragginAPlate = false;
    areUnsavedPlayerChanges = false;
    boostsStatusPerMinute.clear();
    isAnimationPlaying = false;
}

void Data::Forget()
{
    currentMatch.reset();
    submenuCurrentlyVisible = false;
    ResetData();
    // Must follow ResetData, which has just read both values from the configuration and made the
    // objects released below.
    singleChunkMinutesCount = DEFAULT_CHUNK_MINUTES;
    singleMinuteSecondsDuration = DEFAULT_SECONDS_PER_MINUTE;
    currentTactics.reset();
    lastTacticsReceived.reset();
    currentLocalplayerChanges.reset();
    unsavedLocalPlayerChanges.reset();
}

int Data::NewestMinute()
{
    // The map is ordered by minute, so its last key is the highest.
    return events.empty() ? 0 : events.rbegin()->first;
}

} // namespace LiveMatchCore
