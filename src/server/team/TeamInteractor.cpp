/*
 * Builds the club requests and hands them to the shared executor, naming TeamDataReceiver for the
 * data and keeping the caller in callback for the outcome. The request id sent along is what
 * TeamDataReceiver later uses to choose its treatment. That is why the two fetches share one URL
 * but not one id.
 */
#include "server/team/TeamInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/locator/Core.h"
#include "core/settings/TutorialProgress.h"
#include "server/api/ApiExecutor.h"
#include "server/api/DataReceiverPool.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamModel.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace {

// Gives null when there is no pool; the requests are handed to the executor even so.
std::shared_ptr<IDataReceiver> Receiver()
{
    return Core::DataReceiverPool ? Core::DataReceiverPool->TeamDataReceiver : nullptr;
}

} // namespace

// The {0} in each template is filled with the club's id when a request is made: id 42 turns the
// second into "req=team_detail&team=42".
TeamInteractor::TeamInteractor()
    : BaseInteractor("TeamInteractor"),
      UPDATE_TEAM(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=team_update&team={0}")),
      GET_TEAM_BY_ID(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=team_detail&team={0}"))
{}

std::string TeamInteractor::BuildUpdateTeamBody(const TeamModel& team)
{
    using Json = nlohmann::ordered_json;
    // ordered_json keeps the keys in the order they are assigned below, where the default json
    // type would sort them.
    Json body;
    body["name"] = team.Name;
    body["iso_country"] = team.CountryCode;
    body["tactica_style"] = static_cast<int>(team.StyleOfPlay);
    body["tactica_tackling"] = static_cast<int>(team.Tackling);
    body["tactica_pressure"] = static_cast<int>(team.Pressure);
    body["tactica_shooting"] = static_cast<int>(team.Shooting);
    body["tactica_offside"] = static_cast<int>(team.PlayOffsideTrap);
    body["tactica_effort"] = static_cast<int>(team.Intensity);
    body["stadium_name"] = team.StadiumName;
    // An indent of -1 gives one compact line. The replace handler puts U+FFFD in place of invalid
    // UTF-8, for example in a club's name, where the default handler would throw.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void TeamInteractor::UpdateTeam(Caller caller)
{
    callback = std::move(caller);
    const auto team = Core::GameData ? Core::GameData->Team : nullptr;
    if (!team || !Core::apiExecutor) {
        return;
    }
    Core::apiExecutor->DoPostWithBody(static_cast<int>(RequestId::UPDATE_TEAM),
        ApiConsts::FillUrl(UPDATE_TEAM, {team->Id}), BuildUpdateTeamBody(*team), ExecutorCallback(), Receiver(), true);
}

void TeamInteractor::FetchTeamById(const std::string& teamID, Caller caller)
{
    callback = std::move(caller);
    if (Core::apiExecutor) {
        Core::apiExecutor->DoGet(static_cast<int>(RequestId::GET_TEAM_BY_ID),
            ApiConsts::FillUrl(GET_TEAM_BY_ID, {teamID}), ExecutorCallback(), Receiver(), true);
    }
}

void TeamInteractor::FetchNextOpponentTeam(const std::string& teamID, Caller caller)
{
    // Tested before callback is replaced, so a call during the tutorial leaves an earlier caller
    // in place.
    if (!TutorialProgress::IsTutorialFinished()) {
        return;
    }
    callback = std::move(caller);
    if (Core::apiExecutor) {
        Core::apiExecutor->DoGet(static_cast<int>(RequestId::CACHE_NEXT_OPPONENT_TEAM),
            ApiConsts::FillUrl(GET_TEAM_BY_ID, {teamID}), ExecutorCallback(), Receiver(), true);
    }
}
