#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class PlayerModel;

// Applies the recovery answers: the players the server changed, and the consumables spent.
class PlayerRecoveryDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    std::shared_ptr<PlayerModel> playerModel;
    int PlayerRecoveryResult = 0;

    // Takes off the three costs and reports each one spent under `itemName`.
    static void Spend(int injuryCost, int conditionCost, int moraleCost, const char* itemName);
};
