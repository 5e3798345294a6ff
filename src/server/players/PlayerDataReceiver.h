#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>
#include <vector>

class PlayerModel;
class PlayerUpdateModel;
class TrainingCardModel;
class TrainingResultModel;
struct TrainedPlayerModel;

// Applies the answers of PlayersInteractor: each is read on a worker and applied to GameData on
// the main thread, and only then announced.
class PlayerDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    static void AddPlayerToGameData(std::shared_ptr<PlayerModel> purchasedPlayer);

    // Each the step of the answer of the same name; exposed for the answers read elsewhere (the
    // auction close).
    static void ApplyTraining(const std::shared_ptr<TrainingResultModel>& result);
    static void ApplyTutorialTraining(const std::shared_ptr<TrainingResultModel>& result);
    static void ApplyPurchase(const std::shared_ptr<PlayerUpdateModel>& result);
    static void ApplyRenewal(const std::shared_ptr<PlayerUpdateModel>& result);
    static void ApplySale(const std::shared_ptr<PlayerUpdateModel>& result);

    // Moves the second coach's experience and level after a training: without offered cards a
    // level-up is held one point short; offered cards always bring one.
    static void UpdateSecondCoach(int experience, const std::vector<TrainingCardModel>& cards);
    // The squad player of the same id takes the answered values; nothing for a player the squad
    // does not hold.
    static void UpdateCachedPlayer(const std::shared_ptr<PlayerModel>& answered);
    static void ApplyTrainedPlayers(const std::vector<TrainedPlayerModel>& trainedPlayers);
};
