/*
 * Bus events for the course of a live match. Most are empty and told apart by type alone; the
 * synchronization update carries a shared model and the minute event a plain number.
 */
#pragma once

#include <memory>

class LiveMatchSocketSynchModel;

namespace EventSystems::LiveMatch {

struct LiveMatchSocketConnecting {};

struct LiveMatchStarted {};

struct LiveMatchSynchronizationMinuteUpdate {
    std::shared_ptr<LiveMatchSocketSynchModel> synchModel;
};

struct LiveMatchSubstitution {};

struct LiveHalfTimeReached {};

struct LiveExtraTimeReached {};

struct LivePenaltiesRoundReached {};

struct LiveMatchEnded {};

struct LiveMinute {
    int Minute;
};

struct LiveMatchPlayersUpdated {};

struct LivePlayersChangesStarted {};

struct LivePlayersChangesEnded {};

struct LiveAnimationStarts {};

struct LiveAnimationEnds {};

} // namespace EventSystems::LiveMatch
