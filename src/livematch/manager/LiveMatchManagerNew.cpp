/*
 * Moves a match from IDLE to RUNNING, then through ENDED back to IDLE, with the match and its
 * minutes kept in the static Data store that the live match classes share. StartMatch fills the
 * stores, connects the socket and starts the clock; arriving chunks are filed by minute, and the
 * clock's LiveMinute events lead to EndMatch. EndMatch writes the result and shows a celebration,
 * whose dismissal returns the state to IDLE. An error skips the result and detaches the match at
 * once. OnSingletonReady has to run before a match is started, because it creates the minutes
 * manager that the other methods use.
 */
#include "livematch/manager/LiveMatchManagerNew.h"

#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/MatchModel.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/LiveMatchEvents.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/settings/TutorialProgress.h"
#include "livematch/animations/AnimationsManager.h"
#include "livematch/commentary/LiveCommentManager.h"
#include "livematch/manager/ILiveMatchHost.h"
#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "livematch/socket/LiveMatchSocket.h"
#include "livematch/store/BoostsManager.h"
#include "livematch/store/Data.h"
#include "livematch/store/ITutorialChunkSource.h"
#include "livematch/store/MinutesManager.h"
#include "livematch/store/PlayersManager.h"
#include "livematch/store/TacticsManager.h"
#include "platform/engine/Bind.h"
#include "platform/tween/TweenManager.h"
#include "squad/models/TeamModel.h"

#include <utility>
#include <vector>

namespace LiveMatchCore {

namespace {

// The minute whose statistics count as the final result, and the last one that can give a
// highlight.
constexpr int LAST_MINUTE = 90;
// SubMenuType::LIVE_MATCH: the sub-menu types belong to the screens above this layer.
constexpr auto LIVE_MATCH_SUBMENU = static_cast<SubMenuType>(4);

// Events raised before the event system exists are dropped.
void Raise(const auto& event)
{
    if (Core::events) {
        Core::events->Trigger(event);
    }
}

std::shared_ptr<TeamModel> UserTeam()
{
    const IGameDataView* gameData = Core::GameDataView();
    return gameData ? gameData->GetTeam() : nullptr;
}

// Empty when there is no team, so a named winner then never equals it and counts as a loss.
std::string UserClubId()
{
    const auto team = UserTeam();
    return team ? team->Id : std::string();
}

// Null until minute 90 has been stored. The pointer leads into Data::events, so use it at once and
// don't keep it.
const MatchSocketMinuteStatusModel* LastMinute()
{
    const auto last = Data::events.find(LAST_MINUTE);
    return last != Data::events.end() ? &last->second : nullptr;
}

} // namespace

LiveMatchManagerNew::LiveMatchManagerNew() = default;

LiveMatchManagerNew::~LiveMatchManagerNew() = default;

void LiveMatchManagerNew::OnSingletonReady()
{
    Data::Initialize();
    // The host is looked up when a tutorial source is asked for, not here, so the scene may set it
    // later.
    minutesManager = std::make_unique<MinutesManager>(
        platform::engine::BindToOwner(life, [this](const std::string& text) { StopMatchOnError(text); }),
        [this]() -> std::shared_ptr<ITutorialChunkSource> { return host ? host->MakeTutorialChunkSource() : nullptr; });
    LiveAnimations::AnimationsManager::Initialize();
    Core::liveMatchManager = this;
}

void LiveMatchManagerNew::SubscribeToEvents()
{
    // Dropping the old subscriptions first keeps a repeated call from handling each event twice.
    subscriptions.Reset();
    if (!Core::events) {
        return;
    }
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::Callback<&LiveMatchManagerNew::OnLiveMatchDataReceived>(this)));
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::Callback<&LiveMatchManagerNew::OnLiveMatchStateUpdated>(this)));
    subscriptions.Add(Core::events->Subscribe(EventSystems::Callback<&LiveMatchManagerNew::OnLiveMinute>(this)));
}

void LiveMatchManagerNew::OnDestroy()
{
    subscriptions.Reset();
    // The manager can be destroyed before OnSingletonReady has made the clock.
    if (minutesManager) {
        minutesManager->StopLoop();
    }
}

void LiveMatchManagerNew::ResetStores()
{
    Data::ResetData();
    LiveAnimations::AnimationsManager::Initialize();
    if (TutorialProgress::IsTutorialFinished()) {
        minutesManager->Initialize();
    } else {
        minutesManager->InitializeForTutorial();
    }
    // Left set, the flag of the previous match would keep EndMatch from asking for this match's
    // update.
    windowClosedWhileRunning = false;
}

void LiveMatchManagerNew::StartMatch(std::shared_ptr<MatchModel> matchToStart)
{
    if (!matchToStart) {
        if (const auto team = UserTeam()) {
            matchToStart = team->Calendar().GetNextMatchToBePlayed();
        }
    }
    if (!matchToStart) {
        return;
    }
    // Asking for the match that is already current only reopens the screen; its stores, socket and
    // clock carry on untouched.
    if (!Data::currentMatch || Data::currentMatch->Id != matchToStart->Id) {
        ResetStores();
        Data::currentMatch = matchToStart;
        LiveCommentManager::PrepareCachedPlayers(host ? host->NextOpponentTeam() : nullptr);
        if (host) {
            host->PreparePlayersForLiveMatch();
        }
        state = State::RUNNING;
        if (liveMatchSocket) {
            // The socket gets its manager before it connects, so an end or an error that comes
            // early has a receiver.
            liveMatchSocket->SetManager(this, platform::engine::Owner(this));
            liveMatchSocket->ConnectSocket(matchToStart);
        }
        Raise(EventSystems::LiveMatch::LiveMatchSocketConnecting{});
        minutesManager->StartLoop();
    }
    Raise(EventSystems::SubMenuEnter{LIVE_MATCH_SUBMENU});
}

// Prepares the stores and opens the screen but leaves the clock still until StartTutorialMatch. No
// socket is connected, as the tutorial's chunks come from the host's chunk source.
void LiveMatchManagerNew::OpenTutorialMatch()
{
    ResetStores();
    const auto team = UserTeam();
    Data::currentMatch = team ? team->Calendar().GetTutorialMatch() : nullptr;
    LiveCommentManager::PrepareCachedPlayers(host ? host->NextOpponentTeam() : nullptr);
    state = State::RUNNING;
    Raise(EventSystems::SubMenuEnter{LIVE_MATCH_SUBMENU});
}

void LiveMatchManagerNew::StartTutorialMatch()
{
    minutesManager->StartLoop();
}

void LiveMatchManagerNew::StopSocketAndClock()
{
    if (liveMatchSocket) {
        liveMatchSocket->CloseSocket();
    }
    minutesManager->StopLoop();
}

void LiveMatchManagerNew::EndMatch(const std::string& winnerId)
{
    // When the minute with MATCH_ENDED is shown first and the socket's end follows, the second
    // call finds ENDED and stops here.
    if (state != State::RUNNING) {
        return;
    }
    // Set before the events below, so that OnLiveMatchStateUpdated doesn't take this match's own
    // NO_LIVE for a window closing during play.
    state = State::ENDED;
    StopSocketAndClock();
    StoreResults();
    if (IGameDataView* gameData = Core::GameDataView(); gameData && gameData->GetLiveMatchState()) {
        gameData->GetLiveMatchState()->State = LiveMatchState::NO_LIVE;
    }
    Raise(EventSystems::DataReceived::LiveMatchStateUpdated{});
    Raise(EventSystems::DataReceived::CalendarDataReceived{});
    auto& tweens = platform::tween::TweenManager::Current();
    // The tutorial skips the after-match update and celebrates a win whatever the score.
    if (!TutorialProgress::IsTutorialFinished()) {
        tweens.DelayedCall(
            life, CELEBRATION_DELAY, platform::engine::BindToOwner(life, [this] { ShowTutorialCelebration(); }));
        return;
    }
    // The window's closing asked for the update already; a second answer would only repeat it.
    if (host && !windowClosedWhileRunning) {
        host->FetchAfterMatchUpdate();
    }
    // A named winner is celebrated at once; without one the celebration waits CELEBRATION_DELAY
    // and the winner is worked out from the goals.
    if (!winnerId.empty()) {
        ShowResultCelebration(winnerId);
        return;
    }
    tweens.DelayedCall(
        life, CELEBRATION_DELAY, platform::engine::BindToOwner(life, [this] { ShowResultCelebration(std::string()); }));
}

// Writes into the shared match object, so whoever else holds it sees the result. Without minute 90
// the scores and statistics stay as they were, but the highlights are still replaced.
void LiveMatchManagerNew::StoreResults()
{
    const auto& match = Data::currentMatch;
    if (!match) {
        return;
    }
    match->FinishedInLiveMatchMode = true;
    if (const MatchSocketMinuteStatusModel* last = LastMinute()) {
        match->LocalTeam.TeamNamedStats = last->TeamsStats.homeTeamStats;
        match->AwayTeam.TeamNamedStats = last->TeamsStats.awayTeamStats;
        match->LocalTeam.Score = last->TeamsStats.homeTeamStats.Goals;
        match->AwayTeam.Score = last->TeamsStats.awayTeamStats.Goals;
    }
    std::vector<MatchEventModel> highlights;
    for (const auto& [minute, status] : Data::events) {
        // Minutes 1 and 90 are included; an entry at 0 or 91 gives no highlight.
        if (minute >= 1 && minute <= LAST_MINUTE && status.Event.IsHighlightEvent()) {
            highlights.push_back(MatchEventModel::BuildFromLiveEvent(status));
        }
    }
    match->Highlights = std::move(highlights);
}

// Takes the id by value because an empty one is filled in here from minute 90's goals.
void LiveMatchManagerNew::ShowResultCelebration(std::string winnerId)
{
    const auto& match = Data::currentMatch;
    if (winnerId.empty() && match) {
        if (const MatchSocketMinuteStatusModel* last = LastMinute()) {
            const int localGoals = last->TeamsStats.homeTeamStats.Goals;
            const int awayGoals = last->TeamsStats.awayTeamStats.Goals;
            // At 1-2 the away side is picked and its club wins. At 2-2 this picks the local side,
            // but the test below rejects equal goals, so the id stays empty and the result is a
            // draw.
            const auto& side = awayGoals > localGoals ? match->AwayTeam : match->LocalTeam;
            if (localGoals != awayGoals && side.Info) {
                winnerId = side.Info->Id;
            }
        }
    }
    FanfarriaType type = FanfarriaType::MATCH_DRAW;
    if (!winnerId.empty()) {
        type = winnerId == UserClubId() ? FanfarriaType::MATCH_WON : FanfarriaType::MATCH_LOSE;
    }
    auto dismissed = platform::engine::BindToOwner(life, [this] { DetachMatch(); });
    // With no popup to dismiss, the callback runs directly; otherwise the state would stay ENDED.
    if (!host) {
        dismissed();
        return;
    }
    host->ShowFanfarriaPopup(type, std::move(dismissed));
}

void LiveMatchManagerNew::ShowTutorialCelebration()
{
    auto dismissed = platform::engine::BindToOwner(life, [this] {
        state = State::IDLE;
        if (host) {
            // Everything open is closed before the next step is shown, or the closing could take
            // that step with it.
            host->DismissAllItems();
            host->ShowNextTutorialStep();
        }
        Raise(EventSystems::DataReceived::CalendarDataReceived{});
    });
    if (!host) {
        dismissed();
        return;
    }
    host->ShowFanfarriaPopup(FanfarriaType::MATCH_WON, std::move(dismissed));
}

// With the current match cleared, a later StartMatch for the same match goes through the whole
// setup again instead of only reopening the screen.
void LiveMatchManagerNew::DetachMatch()
{
    state = State::IDLE;
    Data::currentMatch.reset();
    if (host) {
        host->DismissAllItems();
    }
}

// Unlike EndMatch, this stores no result, asks for no update and shows no celebration. An empty
// message gives the generic toast.
void LiveMatchManagerNew::StopMatchOnError(const std::string& errorMessage)
{
    // A late error of a match that ended already would close its celebration.
    if (state != State::RUNNING) {
        return;
    }
    if (host) {
        if (errorMessage.empty()) {
            host->ShowGenericErrorToast();
        } else {
            host->ShowNotLocalizedToast(errorMessage);
        }
    }
    StopSocketAndClock();
    DetachMatch();
}

// Looks at the stored minutes, not the shown ones, so it can be true while the clock is still on
// its way to minute 90.
bool LiveMatchManagerNew::IsFinishedEventReceived() const
{
    const MatchSocketMinuteStatusModel* last = LastMinute();
    return last && last->Event.EventType == MatchEvent::MATCH_ENDED;
}

// Only a match whose away club is the user's gives false; the tutorial, no match or an away side
// without info all count as local.
bool LiveMatchManagerNew::IsUserPlayingAsLocal()
{
    if (!TutorialProgress::IsTutorialFinished()) {
        return true;
    }
    const auto& match = Data::currentMatch;
    if (!match || !match->AwayTeam.Info) {
        return true;
    }
    return match->AwayTeam.Info->Id != UserClubId();
}

std::shared_ptr<MatchModel> LiveMatchManagerNew::GetCurrentMatch() const
{
    return Data::currentMatch;
}

void LiveMatchManagerNew::OnLiveMatchDataReceived(const EventSystems::DataReceived::LiveMatchDataReceived& e)
{
    if (!e.synchData) {
        return;
    }
    const LiveMatchSocketSynchModel& chunk = *e.synchData;
    // Minutes are stored even when the chunk brings no team update, which ends the method below.
    minutesManager->StoreMinutes(chunk.Events);
    const auto& away = chunk.TeamAwayUpdate;
    // The away update is used only when it carries the user's club id; in every other case the
    // home update is taken, which may be absent.
    const auto& update = away && away->TeamId == UserClubId() ? away : chunk.TeamHomeUpdate;
    if (!update) {
        return;
    }
    PlayersManager::StorePlayerUpdates(chunk.CurrentMatchMinute, update->PlayersUpdated, update->Substitutions);
    TacticsManager::StoreTactics(update->TeamTactics);
    if (update->BoostUpdate) {
        BoostsManager::StoreBoostsStauts(*update->BoostUpdate);
    }
}

// Closes the socket when the live state turns to NO_LIVE but leaves the clock running, so the
// minutes already stored can still play to the end.
void LiveMatchManagerNew::OnLiveMatchStateUpdated(const EventSystems::DataReceived::LiveMatchStateUpdated&)
{
    IGameDataView* gameData = Core::GameDataView();
    const auto live = gameData ? gameData->GetLiveMatchState() : nullptr;
    if (!live || live->State != LiveMatchState::NO_LIVE) {
        return;
    }
    if (state == State::RUNNING && TutorialProgress::IsTutorialFinished()) {
        windowClosedWhileRunning = true;
    }
    if (liveMatchSocket) {
        liveMatchSocket->CloseSocket();
    }
}

// Until the live screen ends the match when it shows this minute, the clock's showing of it does.
void LiveMatchManagerNew::OnLiveMinute(const EventSystems::LiveMatch::LiveMinute& e)
{
    // A minute that isn't stored is ignored. The empty winner passed below leaves the result to
    // minute 90's goals.
    const auto shown = Data::events.find(e.Minute);
    if (shown != Data::events.end() && shown->second.Event.EventType == MatchEvent::MATCH_ENDED) {
        EndMatch(std::string());
    }
}

} // namespace LiveMatchCore
