#pragma once

#include "livematch/records/MatchSocketMinuteStatusModel.h"
#include "platform/engine/LifeToken.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::tween {
class Sequence;
}

namespace LiveMatchCore {

class ITutorialChunkSource;

// The clock that replays the stored minutes, one per Data::singleMinuteSecondsDuration seconds,
// raising LiveMinute for each. It keeps within one chunk of the newest minute, waits a bounded
// number of ticks for a missing one, and in the tutorial asks for the next scripted chunk
// instead. Built timers stay idle until StartLoop. Main thread only.
class MinutesManager {
public:
    static constexpr int DEFAULT_MAX_MINUTE_RETRIES = 10;

    // Called with an empty text when a minute stayed missing too long (the generic error).
    using StopMatchOnError = std::function<void(const std::string& errorMessage)>;
    using TutorialSourceFactory = std::function<std::shared_ptr<ITutorialChunkSource>()>;

    MinutesManager(StopMatchOnError stopMatchOnError, TutorialSourceFactory tutorialSourceFactory);
    ~MinutesManager();
    MinutesManager(const MinutesManager&) = delete;
    MinutesManager& operator=(const MinutesManager&) = delete;

    void Initialize();
    void InitializeForTutorial();
    void StartLoop();
    void StopLoop();
    // A minute stored already is replaced.
    void StoreMinutes(const std::vector<MatchSocketMinuteStatusModel>& events);

    bool IsLoopRunning() const;
    int CurrentMinuteRetries() const { return currentMinuteRetries; }
    int MaxMinuteRetries() const { return maxMinuteRetries; }

private:
    void BuildLoop(void (MinutesManager::*tick)());
    void KillLoop();
    void MatchTick();
    void TutorialTick();
    static void ShowCurrentMinute();

    std::shared_ptr<platform::tween::Sequence> matchSequenceLoop;
    std::shared_ptr<ITutorialChunkSource> liveMatchInteractor;
    int maxMinuteRetries = DEFAULT_MAX_MINUTE_RETRIES;
    int currentMinuteRetries = 0;
    StopMatchOnError stopMatchOnError;
    TutorialSourceFactory tutorialSourceFactory;
    platform::engine::LifeToken life;
};

} // namespace LiveMatchCore
