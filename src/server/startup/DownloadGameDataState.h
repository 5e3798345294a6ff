#pragma once

#include "core/events/DataReceivedEvents.h"
#include "core/events/Subscription.h"
#include "server/api/IInteractorCallback.h"
#include "server/startup/BaseState.h"

#include <atomic>
#include <memory>

class GameDataInteractor;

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
    std::unique_ptr<GameDataInteractor> gameDataInteractor;
    // Held from an attempt until its first report.
    EventSystems::Subscription gameDataReceived;
    std::atomic<bool> downloadGameDataStateSucceed{false};
};
