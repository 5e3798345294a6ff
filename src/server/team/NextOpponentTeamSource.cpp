/*
 * Reads and clears the next opponent kept in the shared GameData, and takes the two team ids of
 * the next match from the user's calendar. It holds no state of its own: a fetch goes out through
 * TeamInteractor, and its answer, like the tutorial's JSON, reaches GameData through
 * TeamDataReceiver.
 */
#include "server/team/NextOpponentTeamSource.h"

#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/MatchModel.h"
#include "core/api/IDataReceiver.h"
#include "core/locator/Core.h"
#include "server/api/DataReceiverPool.h"
#include "server/gamedata/GameData.h"
#include "server/team/TeamInteractor.h"
#include "squad/models/TeamModel.h"

namespace {

// A side without Info gives an empty id, so a match can be returned with one or both ids empty.
std::string TeamIdOf(const TeamInMatchModel& side)
{
    return side.Info ? side.Info->Id : std::string();
}

} // namespace

std::shared_ptr<TeamModel> NextOpponentTeamSource::GetNextOpponentTeam() const
{
    return Core::GameData ? Core::GameData->nextOpponentTeam : nullptr;
}

void NextOpponentTeamSource::ClearNextOpponentTeam()
{
    if (Core::GameData) Core::GameData->nextOpponentTeam.reset();
}

bool NextOpponentTeamSource::UserTeamHasCalendar() const
{
    return Core::GameData && Core::GameData->Team && Core::GameData->Team->CalendarMatches;
}

std::optional<INextOpponentSource::MatchSides> NextOpponentTeamSource::GetNextMatchToBePlayed() const
{
    if (!UserTeamHasCalendar()) return std::nullopt;
    // The check above has already established that GameData, its Team and the calendar exist,
    // which this chain relies on.
    const auto match = Core::GameData->Team->Calendar().GetNextMatchToBePlayed();
    if (!match) return std::nullopt;
    return MatchSides{TeamIdOf(match->LocalTeam), TeamIdOf(match->AwayTeam)};
}

void NextOpponentTeamSource::FetchNextOpponentTeam(const std::string& teamId)
{
    // Nobody waits for the call itself: the receiver caches the answer and announces it.
    TeamInteractor().FetchNextOpponentTeam(teamId, {});
}

void NextOpponentTeamSource::SetTutorialNextOponentTeam(const std::string& teamJson)
{
    // The JSON goes in under the request id of a real fetch, so it is parsed, cached and announced
    // in the same way.
    if (Core::DataReceiverPool && Core::DataReceiverPool->TeamDataReceiver) {
        Core::DataReceiverPool->TeamDataReceiver->OnDataModelUpdate(
            static_cast<int>(TeamInteractor::RequestId::CACHE_NEXT_OPPONENT_TEAM), teamJson);
    }
}
