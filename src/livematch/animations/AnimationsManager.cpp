/*
 * Decides whether the coming minutes of the match get a pitch animation, and which kind.
 * GetCurrentChunkAnalysis collects the stored minutes, sums them up as flags, turns the flags into
 * a playing type and picks the event the animation is about. Spacing is separate: Initialize sets
 * the gap, CanPlayAnyAnimation tests it and AnimationStarted records the minute it counts from, so
 * the caller has to report each start. The clock, the chunk length and the minutes come from the
 * static match store.
 */
#include "livematch/animations/AnimationsManager.h"

#include "livematch/store/Data.h"

#include <algorithm>
#include <cstddef>

namespace LiveAnimations {

namespace {

constexpr std::size_t ANALYSED_MINUTES = 5;

bool IsCard(MatchEvent e)
{
    return e == MatchEvent::YELLOW_CARD || e == MatchEvent::RED_CARD;
}

// The event of the n-th status (from 1), GENERIC past the end.
MatchEvent EventAt(const std::vector<MatchSocketMinuteStatusModel>& chunk, std::size_t n)
{
    // n must be at least 1, since n - 1 would wrap round at zero.
    return n <= chunk.size() ? chunk[n - 1].Event.EventType : MatchEvent::GENERIC;
}

} // namespace

void AnimationsManager::Initialize()
{
    lastMinuteAnimationStarts = 0;
    chunksToSkipForNextAnimation = 1;
    // Chunks of 5 minutes give 5 * (1 + 1) = 10, so after a start at minute 20 the next may come
    // at 30. The product is stored, so it must be computed again when a factor changes.
    minutesToWait = LiveMatchCore::Data::singleChunkMinutesCount * (chunksToSkipForNextAnimation + 1);
}

bool AnimationsManager::CanPlayAnyAnimation()
{
    // Zero means that no start is on record, so the first animation need not wait.
    return lastMinuteAnimationStarts == 0
        || LiveMatchCore::Data::currentMinute >= lastMinuteAnimationStarts + minutesToWait;
}

void AnimationsManager::AnimationStarted()
{
    lastMinuteAnimationStarts = LiveMatchCore::Data::currentMinute;
}

std::vector<MatchSocketMinuteStatusModel> AnimationsManager::GetCurrentChunkEvents()
{
    std::vector<MatchSocketMinuteStatusModel> chunk;
    const int from = LiveMatchCore::Data::currentMinute;
    for (int minute = from; minute < from + LiveMatchCore::Data::singleChunkMinutesCount; ++minute) {
        // A minute without a stored status is skipped, which shortens the chunk and moves later
        // statuses forward.
        if (const auto stored = LiveMatchCore::Data::events.find(minute); stored != LiveMatchCore::Data::events.end()) {
            chunk.push_back(stored->second);
        }
    }
    return chunk;
}

ChunkAnalysis AnimationsManager::GetCurrentChunkAnalysis()
{
    ChunkAnalysis analysis;
    analysis.chunkEvents = GetCurrentChunkEvents();
    const std::size_t count = analysis.chunkEvents.size();
    // The rules take the n-th status for the n-th minute, which holds only without gaps. With
    // chunks of 5 minutes and one missing, count is 4 and the type stays NONE, though chunkEvents
    // is filled.
    if (count != static_cast<std::size_t>(LiveMatchCore::Data::singleChunkMinutesCount) || count < ANALYSED_MINUTES) {
        return analysis;
    }
    analysis.playingType = DeterminePlayingType(analysis.chunkEvents);
    if (analysis.playingType == PlayingType::NONE) {
        return analysis;
    }
    analysis.keyEvent = GetKeyEvent(analysis.chunkEvents, analysis.playingType);
    analysis.awayIsDown = analysis.keyEvent.Minute > 45;
    analysis.eventFromLocalTeam = analysis.keyEvent.Event.IsFromLocalTeam(LiveMatchCore::Data::currentMatch.get());
    // A local event in minute 30 gives true != false, so it plays at the bottom; in minute 60 it
    // gives true != true, so at the top.
    analysis.eventFromBottomTeam = analysis.eventFromLocalTeam != analysis.awayIsDown;
    return analysis;
}

ChunkInfo AnimationsManager::GatherChunkInformation(const std::vector<MatchSocketMinuteStatusModel>& chunk)
{
    ChunkInfo info;
    info.goalInMinute1or2
        = EventAt(chunk, 1) == MatchEvent::GOAL_SUCCESS || EventAt(chunk, 2) == MatchEvent::GOAL_SUCCESS;
    info.cardInMinute1or2 = IsCard(EventAt(chunk, 1)) || IsCard(EventAt(chunk, 2));
    for (std::size_t n = 1; n <= ANALYSED_MINUTES; ++n) {
        const MatchEvent e = EventAt(chunk, n);
        info.hasSubstitutions = info.hasSubstitutions || e == MatchEvent::SUBSTITUTION;
        if (n >= 3) {
            info.hasAnyCardEvent = info.hasAnyCardEvent || IsCard(e);
            info.hasAnyGoalEvent = info.hasAnyGoalEvent || e == MatchEvent::GOAL_SUCCESS;
        }
    }
    // The first card, injury or goal settles the flag. An injury in minute 3 and a goal in minute
    // 4 leave it false while hasAnyGoalEvent is true.
    for (std::size_t n = 3; n <= chunk.size(); ++n) {
        const MatchEvent e = EventAt(chunk, n);
        if (IsCard(e) || e == MatchEvent::INJURY || e == MatchEvent::GOAL_SUCCESS) {
            info.goalIsFirstEventInChunk = e == MatchEvent::GOAL_SUCCESS;
            break;
        }
    }
    return info;
}

PlayingType AnimationsManager::DeterminePlayingType(const std::vector<MatchSocketMinuteStatusModel>& chunk)
{
    const ChunkInfo info = GatherChunkInformation(chunk);
    // Tested first, so an early goal or a substitution rules out an animation whatever else
    // happens.
    if (info.goalInMinute1or2 || info.hasSubstitutions) {
        return PlayingType::NONE;
    }
    // An early card leads to a free kick, and the goal's minute selects its shape: minute 3 is
    // direct, 4 or 5 follows a pass, and no goal by then is a miss.
    if (info.cardInMinute1or2) {
        if (EventAt(chunk, 3) == MatchEvent::GOAL_SUCCESS) {
            return PlayingType::FREEKICK_DIRECT_GOAL;
        }
        if (EventAt(chunk, 4) == MatchEvent::GOAL_SUCCESS || EventAt(chunk, 5) == MatchEvent::GOAL_SUCCESS) {
            return PlayingType::FREEKICK_PASS_GOAL;
        }
        return PlayingType::FREEKICK_MISS;
    }
    if (info.goalIsFirstEventInChunk) {
        return PlayingType::GOAL_PLAYING;
    }
    // Here the goal came behind a card or an injury, which no playing type shows.
    if (info.hasAnyGoalEvent) {
        return PlayingType::NONE;
    }
    if (info.hasAnyCardEvent) {
        return PlayingType::FOULT_COMMIT;
    }
    return PlayingType::COMMON_PLAYING;
}

MatchSocketMinuteStatusModel AnimationsManager::GetKeyEvent(
    const std::vector<MatchSocketMinuteStatusModel>& chunk, PlayingType type)
{
    if (chunk.empty()) {
        return {};
    }
    MatchEvent wanted = MatchEvent::GENERIC;
    switch (type) {
    case PlayingType::GOAL_PLAYING:
    case PlayingType::FREEKICK_DIRECT_GOAL:
    case PlayingType::FREEKICK_PASS_GOAL:
        wanted = MatchEvent::GOAL_SUCCESS;
        break;
    case PlayingType::FOULT_COMMIT:
        wanted = MatchEvent::FOULT;
        break;
    default:
        return chunk.front();
    }
    // DeterminePlayingType rules out goals in the first two minutes, so for its goal types the
    // first goal found is the one that decided the type.
    const auto found = std::find_if(
        chunk.begin(), chunk.end(), [wanted](const auto& status) { return status.Event.EventType == wanted; });
    return found != chunk.end() ? *found : chunk.front();
}

} // namespace LiveAnimations
