/*
 * Sends the two match requests, each with its own id, by which MatchDataReceiver tells the answers
 * apart. Both share one callback slot, so a second fetch replaces the caller of the first.
 */
#include "server/matches/MatchDetailInteractor.h"

#include "competitions/matches/MatchModel.h"
#include "core/api/ApiConsts.h"
#include "core/locator/Core.h"
#include "server/api/ApiExecutor.h"
#include "server/api/DataReceiverPool.h"

#include <utility>

namespace {

std::shared_ptr<IDataReceiver> Receiver()
{
    return Core::DataReceiverPool ? Core::DataReceiverPool->MatchDataReceiver : nullptr;
}

} // namespace

// The addresses are fixed here for the life of the object; later fetches only fill in {0} with the
// match id and {1} with the competition id.
MatchDetailInteractor::MatchDetailInteractor()
    : BaseInteractor("MatchDetailInteractor"),
      GET_MATCH_DETAIL(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=match_detail&id={0}&competition={1}")),
      AFTER_MATCH_UPDATE(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=manager_and_team_get"))
{}

void MatchDetailInteractor::FetchMatchDetail(const MatchModel& match, Caller caller)
{
    // Stored before the request is made. Without an executor nothing is sent.
    callback = std::move(caller);
    if (Core::apiExecutor) {
        // The competition's id, not its type: the server knows the match by both ids.
        Core::apiExecutor->DoGet(static_cast<int>(RequestId::GET_MATCH_DETAIL),
            ApiConsts::FillUrl(GET_MATCH_DETAIL, {match.Id, match.CompetitionId}), ExecutorCallback(), Receiver(),
            true);
    }
}

void MatchDetailInteractor::FetchAfterMatchUpdate(Caller caller)
{
    callback = std::move(caller);
    if (Core::apiExecutor) {
        Core::apiExecutor->DoGet(
            static_cast<int>(RequestId::AFTER_MATCH_UPDATE), AFTER_MATCH_UPDATE, ExecutorCallback(), Receiver(), true);
    }
}
