/*
 * Builds the recovery requests and sends them through ApiInteractor. Each public method stores its
 * caller, prepares its address and, where needed, a JSON body, then goes out by Send as a GET or
 * by SendWithBody as a POST. PlayerRecoveryDataReceiver chooses by the RequestId how to read the
 * answer.
 */
#include "server/recovery/RecoveryInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/locator/Core.h"
#include "server/api/DataReceiverPool.h"
#include "squad/models/PlayerModel.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

} // namespace

// The addresses are built once and kept for the object's life, so a later change of the server
// settings doesn't reach an existing interactor. {0} stays in the text until FillUrl replaces it
// at each call.
RecoveryInteractor::RecoveryInteractor()
    : ApiInteractor("RecoveryInteractor", &DataReceiverPool::PlayerRecoveryDataReceiver),
      SEND_INCREMENTS(Url("req=player_recovery&player={0}")),
      CONDITION_REST_LINEUP_PLAYERS(Url("req=player_boost_line_up&type=condition&&consumibles={0}")),
      MORALE_BOOST_LINEUP_PLAYERS(Url("req=player_boost_line_up&type=moral&&consumibles={0}")),
      INJURY_RECOVER_LINEUP_PLAYERS(Url("req=player_boost_line_up&type=injury&&consumibles={0}")),
      RECOVER_TIRED_PLAYERS_CONDITION(Url("req=recover_tired_players")),
      SPEED_UP_PLAYERS_REST(Url("req=speed_up_players_rest"))
{}

void RecoveryInteractor::SendRecoveryIncrements(const std::string& playerId, int injuriesIncrements,
    int conditionIncrements, int moralIncrements, bool freePurchase, Caller caller)
{
    // Stored before the request goes out. One slot serves all six requests, so each call replaces
    // the caller of the one before.
    callback = std::move(caller);
    Json body;
    body["free"] = freePurchase;
    body["injury"] = injuriesIncrements;
    body["condition"] = conditionIncrements;
    body["moral"] = moralIncrements;
    SendWithBody(RequestId::SEND_INCREMENTS, ApiConsts::FillUrl(SEND_INCREMENTS, {playerId}), body.dump());
}

void RecoveryInteractor::RecoverConditionForLineupPlayers(int consumibles, Caller caller)
{
    callback = std::move(caller);
    Send(RequestId::CONDITION_REST_LINEUP_PLAYERS,
        ApiConsts::FillUrl(CONDITION_REST_LINEUP_PLAYERS, {std::to_string(consumibles)}));
}

void RecoveryInteractor::BoostMoraleForLineupPlayers(int consumibles, Caller caller)
{
    callback = std::move(caller);
    Send(RequestId::MORALE_BOOST_LINEUP_PLAYERS,
        ApiConsts::FillUrl(MORALE_BOOST_LINEUP_PLAYERS, {std::to_string(consumibles)}));
}

void RecoveryInteractor::InjuryRecoverForLineupPlayers(int consumibles, Caller caller)
{
    callback = std::move(caller);
    Send(RequestId::INJURY_RECOVER_LINEUP_PLAYERS,
        ApiConsts::FillUrl(INJURY_RECOVER_LINEUP_PLAYERS, {std::to_string(consumibles)}));
}

void RecoveryInteractor::RecoverTiredPlayers(
    const std::vector<std::shared_ptr<PlayerModel>>& tiredPlayers, Caller caller)
{
    callback = std::move(caller);
    // Starting from an explicit array makes an empty list go out as [] and not as null.
    Json ids = Json::array();
    for (const auto& player : tiredPlayers) {
        if (player) {
            ids.push_back(player->Id);
        }
    }
    Json body;
    body["players"] = std::move(ids);
    // With the replace handler, bytes in a text id that aren't valid UTF-8 become the replacement
    // character, where the default handler would throw. An indent of -1 keeps the body on one
    // line.
    SendWithBody(RequestId::RECOVER_TIRED_PLAYERS_CONDITION, RECOVER_TIRED_PLAYERS_CONDITION,
        body.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void RecoveryInteractor::SpeedUpPlayersRest(Caller caller)
{
    callback = std::move(caller);
    Send(RequestId::SPEED_UP_PLAYERS_REST, SPEED_UP_PLAYERS_REST);
}

void RecoveryInteractor::Send(RequestId id, std::string url)
{
    Get(static_cast<int>(id), std::move(url));
}

void RecoveryInteractor::SendWithBody(RequestId id, std::string url, std::string body)
{
    Post(static_cast<int>(id), std::move(url), std::move(body));
}
