/*
 * Gives each recovery request a method, a number and an address. A call goes from its public
 * method through Send or SendWithBody to ApiInteractor, and the number links it to the code that
 * reads the answer.
 */
#pragma once

#include "server/api/ApiInteractor.h"

#include <memory>
#include <string>
#include <vector>

class PlayerModel;

// The recovery requests that spend the club's consumables; PlayerRecoveryDataReceiver applies
// the answers.
class RecoveryInteractor : public ApiInteractor {
public:
    // Cast to int for sending and back in PlayerRecoveryDataReceiver, whose range check runs from
    // 0 to SPEED_UP_PLAYERS_REST; keep the values without gaps and that one highest.
    enum class RequestId : int {
        SEND_INCREMENTS = 0,
        CONDITION_REST_LINEUP_PLAYERS = 1,
        MORALE_BOOST_LINEUP_PLAYERS = 2,
        INJURY_RECOVER_LINEUP_PLAYERS = 3,
        RECOVER_TIRED_PLAYERS_CONDITION = 4,
        SPEED_UP_PLAYERS_REST = 5,
    };

    RecoveryInteractor();

    // The tap counts of each kind; `freePurchase` marks a tap paid by a watched video.
    void SendRecoveryIncrements(const std::string& playerId, int injuriesIncrements, int conditionIncrements,
        int moralIncrements, bool freePurchase, Caller caller);
    void RecoverConditionForLineupPlayers(int consumibles, Caller caller);
    void BoostMoraleForLineupPlayers(int consumibles, Caller caller);
    void InjuryRecoverForLineupPlayers(int consumibles, Caller caller);
    void RecoverTiredPlayers(const std::vector<std::shared_ptr<PlayerModel>>& tiredPlayers, Caller caller);
    void SpeedUpPlayersRest(Caller caller);

    // These share their names with the enumerators. Because the enum is scoped, the bare name is
    // the address and RequestId:: gives the number.
    const std::string SEND_INCREMENTS;
    const std::string CONDITION_REST_LINEUP_PLAYERS;
    const std::string MORALE_BOOST_LINEUP_PLAYERS;
    const std::string INJURY_RECOVER_LINEUP_PLAYERS;
    const std::string RECOVER_TIRED_PLAYERS_CONDITION;
    const std::string SPEED_UP_PLAYERS_REST;

private:
    void Send(RequestId id, std::string url);
    void SendWithBody(RequestId id, std::string url, std::string body);
};
