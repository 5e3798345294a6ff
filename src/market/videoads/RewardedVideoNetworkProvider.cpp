/*
 * Passes calls on to the ad network and its answers back to the handlers of BaseVideoAdProvider.
 * Initialize registers one listener, whose callbacks look the handlers up when they fire; the
 * destructor removes it. Without a network the provider reports no video and its calls do nothing.
 */
#include "market/videoads/RewardedVideoNetworkProvider.h"

#include "market/videoads/VideoAdPlacements.h"
#include "platform/services/RewardedVideoNetwork.h"

using platform::services::RewardedVideoNetwork;

RewardedVideoNetworkProvider::RewardedVideoNetworkProvider(std::shared_ptr<RewardedVideoNetwork> network)
    : network(std::move(network))
{}

RewardedVideoNetworkProvider::~RewardedVideoNetworkProvider()
{
    // The listener's callbacks hold this object's address, so they must not outlive it.
    if (network && listenerId != 0) network->RemoveListener(listenerId);
}

void RewardedVideoNetworkProvider::Initialize()
{
    // A nonzero id means the listener is registered; a second one would deliver each answer twice.
    if (!network || listenerId != 0) return;
    // Read at the call: the manager may set its handlers after this.
    auto call = [this](std::function<void()> BaseVideoAdProvider::*handler) {
        return [this, handler] {
            if (this->*handler) (this->*handler)();
        };
    };
    RewardedVideoNetwork::Listener listener;
    listener.onOpened = call(&BaseVideoAdProvider::onVideoOpen);
    listener.onClosed = call(&BaseVideoAdProvider::onVideoClose);
    listener.onRewarded = call(&BaseVideoAdProvider::onVideoRewardAccept);
    listener.onAvailabilityChanged = [this](bool available) {
        // Only a change to available is passed on; losing a video calls no handler.
        if (available && onVideoReady) onVideoReady();
    };
    // The network's error text is dropped, as the handler takes no argument.
    listener.onShowFailed = [this](const std::string&) {
        if (onVideoViewFail) onVideoViewFail();
    };
    listener.onLoadFailed = [this](const std::string&) {
        if (onVideoLoadFail) onVideoLoadFail();
    };
    listenerId = network->AddListener(life, std::move(listener));
}

bool RewardedVideoNetworkProvider::IsVideoAdAvailable()
{
    return network && network->IsRewardedVideoAvailable();
}

// The placement plays no part in loading; it reaches the network only when a video is shown.
void RewardedVideoNetworkProvider::LoadVideoAd(VideoAdPlacements::Placement)
{
    if (IsVideoAdAvailable()) {
        // With a video at hand the handler runs inside this call, so the caller must have its own
        // state ready beforehand.
        if (onVideoReady) onVideoReady();
        return;
    }
    // After a failed load the network waits to be asked; otherwise this joins the load under way.
    if (network) network->LoadRewardedVideo();
}

void RewardedVideoNetworkProvider::ShowRewardedVideoAd(VideoAdPlacements::Placement placement)
{
    if (network) network->ShowRewardedVideo(VideoAdPlacements::GetPlacementId(placement));
}
