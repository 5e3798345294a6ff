/*
 * Runs one of two lists of actions according to the live match state, once when the component is
 * enabled and again on each state event until it is disabled.
 */
#include "livematch/manager/LiveMatchStateChecker.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/locator/ILineUpSynchronization.h"
#include "livematch/records/LiveMatchStateModel.h"

void LiveMatchStateChecker::OnEnable()
{
    // The state is checked at once because changes made while the component was disabled were not
    // heard.
    CheckLiveMatchStatus();
    if (Core::events) {
        subscription
            = Core::events->Subscribe(EventSystems::Callback<&LiveMatchStateChecker::OnLiveMatchStateUpdated>(this));
    }
}

void LiveMatchStateChecker::OnDisable()
{
    subscription.Reset();
}

void LiveMatchStateChecker::OnLiveMatchStateUpdated(const EventSystems::DataReceived::LiveMatchStateUpdated&)
{
    CheckLiveMatchStatus();
}

void LiveMatchStateChecker::CheckLiveMatchStatus()
{
    IGameDataView* gameData = Core::GameDataView();
    const auto live = gameData ? gameData->GetLiveMatchState() : nullptr;
    // Missing game data or a missing live state counts as no live match, so one of the lists runs
    // on every check.
    if (!live || live->State == LiveMatchState::NO_LIVE) {
        for (const auto& action : onNoLiveMatch) {
            action();
        }
        return;
    }
    if (ILineUpSynchronization* lineUp = Core::LineUpSynchronization()) {
        lineUp->ExecuteTemptativeToSynchronizePlayers();
    }
    for (const auto& action : onLiveMatch) {
        action();
    }
}
