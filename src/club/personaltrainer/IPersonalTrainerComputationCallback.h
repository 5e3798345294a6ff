#pragma once

#include <memory>

class PlayerModel;

// What the personal trainer's screen hears of the computation.
class IPersonalTrainerComputationCallback {
public:
    virtual ~IPersonalTrainerComputationCallback() = default;
    virtual void OnPlayerUpdated(const std::shared_ptr<PlayerModel>& updatedPlayer, int hardCoinPrice) = 0;
    virtual void FloorLimitReached() = 0;
    virtual void CeilLimitReached() = 0;
    virtual void CeilLimitUnreached() = 0;
};
