#pragma once

#include "core/api/BaseInteractor.h"

#include <memory>
#include <string>
#include <vector>

class PlayerModel;
class TrainingCardModel;

// Every server request about players; PlayerDataReceiver applies the answers.
class PlayersInteractor : public BaseInteractor {
public:
    enum class RequestId : int {
        TRAIN_PLAYERS = 0,
        TUTORIAL_TRAIN_PLAYERS = 1,
        PURCHASE_PLAYER = 2,
        GET_PLAYERS = 3,
        UPDATE_PLAYERS = 4,
        RENEW_PLAYER = 5,
        SELL_PLAYER = 6,
        SET_PLAYER_ON_AUCTION = 7,
        CANCEL_PLAYER_ON_AUCTION = 8,
        UPDATE_PLAYER_SKILLS = 9,
        CHANGE_NAME_AND_DORSAL = 10,
    };
    using PlayerRef = std::shared_ptr<PlayerModel>;
    using Caller = CallbackRef<IInteractorCallback>;

    static constexpr const char* PURCHASE_PLAYER_PARAMETERS = "id={0}";
    static constexpr const char* PURCHASE_DAILY_OFFER = "req=daily_player_offer_purchase";
    static constexpr const char* PURCHASE_SCOUTING = "req=player_scout_purchase";
    static constexpr const char* PURCHASE_PROMISE = "req=player_promise_purchase";
    // A player of no known offer (the special player offer's).
    static constexpr const char* PURCHASE_UNKNOWN = "req=unknow";
    static constexpr const char* TUTORIAL_TRAINING_FOLDER = "Tutorial Training";
    static constexpr const char* TUTORIAL_TRAINING_FILE = "tutorial_training.json";

    PlayersInteractor();

    // Sends nothing, and never calls back, for no players or while the tutorial runs.
    void UpdatePlayers(const std::vector<PlayerRef>& players, Caller caller);
    // While the tutorial runs the answer is the tutorial's own file, and the caller is not called.
    void TrainPlayers(
        const TrainingCardModel& trainingCardModel, const std::vector<PlayerRef>& players, bool boosted, Caller caller);
    void SetTutorialTrainedPlayers(const std::string& trainingJson);
    // These five send nothing, and never call back, without a player.
    void PurchasePlayer(const PlayerRef& player, Caller caller);
    void RenewPlayer(const PlayerRef& player, Caller caller);
    void SellPlayer(const PlayerRef& player, Caller caller);
    void SellPlayerOnAuction(const PlayerRef& player, float minSoftCoinPrice, Caller caller);
    void CancelPlayerOnAuction(const PlayerRef& player, Caller caller);
    // `playerModel` holds the raised skills the personal trainer computed.
    void UpdatePlayerSkills(int price, const PlayerRef& playerModel, Caller caller);
    void ChangePlayerNameAndDorsal(const PlayerRef& playerModel, Caller caller);

    // {"players": [...]}: each player whole, in list order, an absent one as null.
    static std::string BuildUpdatePlayersBody(const std::vector<PlayerRef>& players);

    const std::string TRAIN_PLAYERS_URI;
    const std::string UPDATE_PLAYERS;
    const std::string RENEW_PLAYER;
    const std::string CHANGE_NAME_AND_DORSAL;
    const std::string UPDATE_PLAYER_SKILLS;
    const std::string SELL_PLAYER;
    const std::string SET_PLAYER_ON_AUCTION;
    const std::string CANCEL_PLAYER_ON_AUCTION;

private:
    void Get(RequestId id, std::string url);
    void Post(RequestId id, std::string url, std::string body);

    platform::engine::LifeToken life;
};
