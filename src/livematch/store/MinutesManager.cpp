/*
 * Paces the showing of a live match through a repeating sequence that runs one tick per minute
 * interval. Initialize or InitializeForTutorial builds it paused with its own tick, and StartLoop
 * plays it. Each tick looks for the current minute in Data::events, which StoreMinutes fills, and
 * raises LiveMinute when it is there. For a missing minute the live tick counts a retry, while the
 * tutorial tick asks its source for a chunk.
 */
#include "livematch/store/MinutesManager.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/LiveMatchEvents.h"
#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "livematch/store/Data.h"
#include "livematch/store/ITutorialChunkSource.h"
#include "platform/engine/Bind.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

#include <utility>

namespace LiveMatchCore {

MinutesManager::MinutesManager(StopMatchOnError stopMatchOnError, TutorialSourceFactory tutorialSourceFactory)
    : stopMatchOnError(std::move(stopMatchOnError)), tutorialSourceFactory(std::move(tutorialSourceFactory))
{}

MinutesManager::~MinutesManager()
{
    KillLoop();
}

void MinutesManager::Initialize()
{
    KillLoop();
    currentMinuteRetries = 0;
    maxMinuteRetries
        = Core::configuration ? Core::configuration->GetMaxLiveMinuteRetries() : DEFAULT_MAX_MINUTE_RETRIES;
    BuildLoop(&MinutesManager::MatchTick);
}

void MinutesManager::InitializeForTutorial()
{
    KillLoop();
    liveMatchInteractor = tutorialSourceFactory ? tutorialSourceFactory() : nullptr;
    if (liveMatchInteractor) {
        liveMatchInteractor->ReadAndCacheTutorialFiles();
    }
    BuildLoop(&MinutesManager::TutorialTick);
}

void MinutesManager::StartLoop()
{
    currentMinuteRetries = 0;
    if (matchSequenceLoop) {
        matchSequenceLoop->Play();
    }
}

void MinutesManager::StopLoop()
{
    // The loop is destroyed, not paused, so StartLoop has no effect until an initializer builds
    // another.
    KillLoop();
    currentMinuteRetries = 0;
}

void MinutesManager::StoreMinutes(const std::vector<MatchSocketMinuteStatusModel>& events)
{
    for (const MatchSocketMinuteStatusModel& minute : events) {
        // A minute that arrives again replaces the stored one.
        Data::events.insert_or_assign(minute.Minute, minute);
    }
}

bool MinutesManager::IsLoopRunning() const
{
    return matchSequenceLoop && matchSequenceLoop->IsActive() && matchSequenceLoop->IsPlaying();
}

void MinutesManager::BuildLoop(void (MinutesManager::*tick)())
{
    auto loop = platform::tween::TweenManager::Current().CreateSequence(life);
    loop->AppendCallback(platform::engine::BindToOwner(life, [this, tick] { (this->*tick)(); }));
    // The pace is read when the loop is built, so Data has to be reset before that.
    loop->AppendInterval(Data::singleMinuteSecondsDuration);
    loop->SetLoops(-1);
    loop->Pause();
    matchSequenceLoop = std::move(loop);
}

void MinutesManager::KillLoop()
{
    if (matchSequenceLoop) {
        matchSequenceLoop->Kill();
        matchSequenceLoop.reset();
    }
}

void MinutesManager::MatchTick()
{
    // With newest minute 30 and chunks of 5, a viewer at minute 12 jumps to 25, and minutes 12 to
    // 24 raise no event; one at 27 stays.
    const int catchUp = Data::NewestMinute() - Data::singleChunkMinutesCount;
    if (Data::currentMinute < catchUp) {
        Data::currentMinute = catchUp;
    }
    if (!Data::events.contains(Data::currentMinute)) {
        // With a maximum of 3, four ticks in a row may find nothing and the fifth stops the match.
        // A maximum of 0 or below waits without limit.
        if (maxMinuteRetries > 0 && currentMinuteRetries > maxMinuteRetries) {
            if (stopMatchOnError) {
                stopMatchOnError(std::string());
            }
            return;
        }
        ++currentMinuteRetries;
        return;
    }
    currentMinuteRetries = 0;
    ShowCurrentMinute();
}

void MinutesManager::TutorialTick()
{
    if (!Data::events.contains(Data::currentMinute)) {
        if (liveMatchInteractor) {
            liveMatchInteractor->RequestNextTutorialLiveMatchChunk();
        }
        // Even if the request stores the minute at once, it is shown on a later tick.
        return;
    }
    ShowCurrentMinute();
}

void MinutesManager::ShowCurrentMinute()
{
    if (Core::events) {
        Core::events->Trigger(EventSystems::LiveMatch::LiveMinute{Data::currentMinute});
    }
    // Advanced after the event, so listeners still read the shown minute from Data::currentMinute.
    ++Data::currentMinute;
}

} // namespace LiveMatchCore
