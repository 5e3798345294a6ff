#pragma once

#include "core/events/DataReceivedEvents.h"
#include "server/api/IInteractorCallback.h"
#include "server/startup/BaseState.h"

#include <atomic>
#include <memory>

class GameDataInteractor;
namespace EventSystems {
class IGenericEventSystem;
}

// The initial download of the whole game state; its outcome comes with GameDataReceived.
class DownloadGameDataState : public BaseState, public IInteractorCallback {
public:
    DownloadGameDataState();
    ~DownloadGameDataState() override;

    void ExecuteState() override;
    bool CanContinue() override;

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;
    void OnGameDataReceived(const EventSystems::DataReceived::GameDataReceived& received);

private:
    void Unsubscribe();

    std::unique_ptr<GameDataInteractor> gameDataInteractor;
    // The bus of the one subscription this state holds, if any.
    std::weak_ptr<EventSystems::IGenericEventSystem> subscribedBus;
    std::atomic<bool> downloadGameDataStateSucceed{false};
};
