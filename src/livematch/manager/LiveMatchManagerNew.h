#pragma once

#include "core/events/Subscription.h"
#include "core/locator/SceneSingleton.h"
#include "livematch/socket/ILiveMatchManager.h"
#include "platform/engine/LifeToken.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

class LiveMatchSocket;
class MatchModel;

namespace EventSystems {
namespace DataReceived {
struct LiveMatchDataReceived;
struct LiveMatchStateUpdated;
} // namespace DataReceived
namespace LiveMatch {
struct LiveMinute;
}
} // namespace EventSystems

namespace LiveMatchCore {

class ILiveMatchHost;
class MinutesManager;

// Runs the one live match from its opening to its result: resets the live stores, connects the
// socket, starts the minute clock, files every chunk, and at the end writes the result into the
// calendar's match, turns the live state off, asks for the after-match update and shows the
// celebration. Also opens and starts the scripted tutorial match. Main thread only.
class LiveMatchManagerNew : public SceneSingleton<LiveMatchManagerNew>, public ILiveMatchManager {
public:
    static constexpr float CELEBRATION_DELAY = 1.5f;

    enum class State { IDLE, RUNNING, ENDED };

    LiveMatchManagerNew();
    ~LiveMatchManagerNew() override;

    // Set in the scene.
    platform::engine::Ref<LiveMatchSocket> liveMatchSocket;
    std::shared_ptr<ILiveMatchHost> host;
    std::unique_ptr<MinutesManager> minutesManager;

    // Without a match, the club's next match to be played; without one, nothing happens.
    void StartMatch(std::shared_ptr<MatchModel> matchToStart);
    void OpenTutorialMatch();
    void StartTutorialMatch();
    // Once per match: the socket's end, the minute carrying MATCH_ENDED and the screen may all
    // ask for it. An empty winner means none was named.
    void EndMatch(const std::string& winnerId) override;
    void StopMatchOnError(const std::string& errorMessage) override;
    bool IsFinishedEventReceived() const override;
    static bool IsUserPlayingAsLocal();
    std::shared_ptr<MatchModel> GetCurrentMatch() const;
    State GetState() const { return state; }

    void OnLiveMatchDataReceived(const EventSystems::DataReceived::LiveMatchDataReceived& e);
    void OnLiveMatchStateUpdated(const EventSystems::DataReceived::LiveMatchStateUpdated& e);
    void OnLiveMinute(const EventSystems::LiveMatch::LiveMinute& e);

protected:
    void OnSingletonReady() override;
    void SubscribeToEvents() override;
    void OnDestroy() override;

private:
    void ResetStores();
    void StoreResults();
    void ShowResultCelebration(std::string winnerId);
    void ShowTutorialCelebration();
    void DetachMatch();
    void StopSocketAndClock();

    State state = State::IDLE;
    // The live window closed while this match was still replaying: its closing asked for the
    // after-match update already.
    bool windowClosedWhileRunning = false;
    EventSystems::Subscription subscriptions;
    platform::engine::LifeToken life;
};

} // namespace LiveMatchCore
