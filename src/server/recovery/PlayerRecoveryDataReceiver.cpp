/*
 * Turns the server's recovery answers into changes of the club's state. OnDataModelUpdate picks a
 * deserializer by request id, copies each answered player into the squad held by Core::GameData,
 * hands the three costs to Spend and raises PlayerRecoveryResultDataReceived last. Listeners of
 * that closing event therefore find the new players and balances in place.
 */
#include "server/recovery/PlayerRecoveryDataReceiver.h"

#include "club/recovery/PlayerBoostLineupResultModel.h"
#include "club/recovery/PlayerRecoveryResultModel.h"
#include "core/api/DeserializerPool.h"
#include "core/events/DataReceivedEvents.h"
#include "server/api/AnswerSteps.h"
#include "server/gamedata/GameData.h"
#include "server/recovery/RecoveryInteractor.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>

namespace {

using Id = RecoveryInteractor::RequestId;
using AnswerSteps::Currency;

// A cost the server sends below zero takes nothing, so a recovery can never pay out.
int Cost(int value)
{
    return std::max(value, 0);
}

void UpdateSquadPlayer(const std::shared_ptr<PlayerModel>& answered)
{
    if (!answered || !Core::GameData) {
        return;
    }
    // The copy goes into the object the squad already holds, and the event carries that object,
    // not the answered one. A player the squad doesn't know is skipped without an event.
    if (const auto player = Core::GameData->GetPlayerById(answered->Id)) {
        player->CopyFromPlayerModel(*answered);
        AnswerSteps::Raise(EventSystems::DataReceived::PlayerDataReceived{player});
    }
}

const char* LineupItemName(Id id)
{
    // There is no default label, so a compiler that checks enum switches can point at an id added
    // without a name.
    switch (id) {
    case Id::CONDITION_REST_LINEUP_PLAYERS:
        return "full_condition_lineup";
    case Id::MORALE_BOOST_LINEUP_PLAYERS:
        return "full_moral_lineup";
    case Id::INJURY_RECOVER_LINEUP_PLAYERS:
        return "full_injuries_lineup";
    case Id::RECOVER_TIRED_PLAYERS_CONDITION:
        return "recover_before_training";
    case Id::SPEED_UP_PLAYERS_REST:
        return "players_rest_speed_up";
    case Id::SEND_INCREMENTS:
        break;
    }
    return "player_recovery";
}

} // namespace

void PlayerRecoveryDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    const auto& pool = Core::DeserializerPool;
    // The id is checked before the cast: 0 to 5 pass, while -1 or 6 is dropped without an event.
    // An id added after SPEED_UP_PLAYERS_REST needs this upper bound moved.
    if (!pool || requestId < 0 || requestId > static_cast<int>(Id::SPEED_UP_PLAYERS_REST)) {
        return;
    }
    const Id id = static_cast<Id>(requestId);
    using EventSystems::DataReceived::PlayerRecoveryResultDataReceived;
    if (id == Id::SEND_INCREMENTS) {
        AnswerSteps::Read(
            pool->PlayerRecoveryResultDeserializer, data, [](std::shared_ptr<PlayerRecoveryResultModel> result) {
                if (result) {
                    UpdateSquadPlayer(result->Player);
                    Spend(result->InjuryConsumibleCost, result->ConditionConsumibleCost, result->MoraleConsumibleCost,
                        LineupItemName(Id::SEND_INCREMENTS));
                }
                // The move empties `result`, so this has to stay after the reads above. A null
                // result is raised too.
                AnswerSteps::Raise(PlayerRecoveryResultDataReceived{std::move(result)});
            });
        return;
    }
    AnswerSteps::Read(pool->PlayerBoostLineupResultDeserializer, data,
        [id](const std::shared_ptr<PlayerBoostLineupResultModel>& result) {
            if (result) {
                for (const auto& player : result->Players) {
                    UpdateSquadPlayer(player);
                }
                Spend(result->InjuryConsumibleCost, result->ConditionConsumibleCost, result->MoraleConsumibleCost,
                    LineupItemName(id));
            }
            // The event has no place for a lineup result, so it goes out empty, also when the
            // answer held no result.
            AnswerSteps::Raise(PlayerRecoveryResultDataReceived{});
        });
}

void PlayerRecoveryDataReceiver::Spend(int injuryCost, int conditionCost, int moraleCost, const char* itemName)
{
    if (const auto team = AnswerSteps::Team()) {
        team->AddInjuryBalance(-Cost(injuryCost));
        team->AddConditionBalance(-Cost(conditionCost));
        team->AddMoraleBalance(-Cost(moraleCost));
    }
    // The raw costs are kept here and filtered below: costs of 2, 0 and -1 change the balances by
    // -2, 0 and 0 and give one report, HEALING with 2.
    const struct {
        int cost;
        Currency currency;
    } spent[] = {{injuryCost, Currency::HEALING}, {conditionCost, Currency::CONDITION}, {moraleCost, Currency::MORAL}};
    for (const auto& [cost, currency] : spent) {
        if (cost > 0) {
            AnswerSteps::TrackSpend(currency, static_cast<float>(cost), itemName);
        }
    }
}
