/*
 * Adapts the platform's ad network to BaseVideoAdProvider. Initialize must run before any answer
 * of the network can reach the handlers, though these may be set later.
 */
#pragma once

#include "market/videoads/BaseVideoAdProvider.h"
#include "platform/engine/LifeToken.h"

#include <cstdint>
#include <memory>

namespace platform::services {
class RewardedVideoNetwork;
}

// The provider on the rewarded-video ad network of the platform.
class RewardedVideoNetworkProvider : public BaseVideoAdProvider {
public:
    explicit RewardedVideoNetworkProvider(std::shared_ptr<platform::services::RewardedVideoNetwork> network);
    ~RewardedVideoNetworkProvider() override;

    void Initialize() override;
    bool IsVideoAdAvailable() override;
    void LoadVideoAd(VideoAdPlacements::Placement placement) override;
    void ShowRewardedVideoAd(VideoAdPlacements::Placement placement) override;

private:
    // Shared with other holders and may be null; the methods check it before use.
    std::shared_ptr<platform::services::RewardedVideoNetwork> network;
    // 0 while no listener is registered.
    std::uint64_t listenerId = 0;
    platform::engine::LifeToken life;
};
