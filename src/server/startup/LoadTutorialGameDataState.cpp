/*
 * Feeds a pending tutorial with game data from a shipped file instead of a download. ExecuteState
 * subscribes for the receiver's report, reads the file on the task pool and passes the text to
 * OnFileRead, which hands it to the game-data receiver. OnGameDataReceived then judges the report,
 * moves the dates and sets the flag that CanContinue returns. Each failed attempt ends in that
 * same handler, whose popup runs ExecuteState again.
 */
#include "server/startup/LoadTutorialGameDataState.h"

#include "competitions/season/SeasonStatusModel.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "market/offers/PromisesOfferModel.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/TaskPool.h"
#include "platform/storage/ReadOnlyAssetsFolder.h"
#include "platform/storage/ReadWholeFile.h"
#include "server/api/DataReceiverPool.h"
#include "server/api/IDataReceiver.h"
#include "server/gamedata/GameData.h"
#include "server/gamedata/GameDataInteractor.h"

#include <chrono>
#include <optional>

void LoadTutorialGameDataState::ExecuteState()
{
    // Subscribed before the read starts, so the report cannot be missed, and only if not already
    // subscribed, so one report is not handled twice.
    if (Core::events && !gameDataReceived.IsOn(Core::events.get())) {
        gameDataReceived
            = Core::events->Subscribe(EventSystems::Callback<&LoadTutorialGameDataState::OnGameDataReceived>(this));
    }
    // Cleared first, so a result from an earlier attempt cannot let CanContinue pass.
    loadTutorialGameDataStateSucceed.store(false);
    // Read here rather than through the asset loader, which calls back only on success: a file
    // that cannot be read is a failed load, with its retry popup, not a silent wait.
    const auto path = platform::storage::ReadOnlyAssetsFolder() / TUTORIAL_INITIAL_FOLDER / TUTORIAL_INITIAL_FILE;
    platform::engine::Application::Current().GetTaskPool().Run(
        [path]() -> std::optional<std::string> {
            auto text = platform::storage::ReadWholeFile(path);
            if (!text) {
                return std::nullopt;
            }
            return std::move(text).Value();
        },
        weak_from_this(),
        [this, path](std::optional<std::string> text) {
            if (!text) {
                Log::Warning("[Loading] Cannot read the tutorial's game data " + path.string());
            }
            OnFileRead(text.value_or(std::string()));
        });
}

void LoadTutorialGameDataState::OnFileRead(const std::string& text)
{
    const auto receivers = Core::DataReceiverPool;
    if (!receivers || !receivers->GameDataReceiver) {
        Log::Warning("[Loading] No game-data receiver for the tutorial's game data");
        // With no receiver there is nobody to publish a report, so the failure is passed in
        // directly and still reaches the retry popup.
        OnGameDataReceived({false});
        return;
    }
    // An empty text is refused by the receiver, which reports the failure like any other.
    receivers->GameDataReceiver->OnDataModelUpdate(GameDataInteractor::REQUEST_ID, text);
}

void LoadTutorialGameDataState::OnGameDataReceived(const EventSystems::DataReceived::GameDataReceived& received)
{
    bool success = received.Success;
    GameData* store = Core::GameData.get();
    // A reported success counts only if both models written below exist.
    if (success && (store == nullptr || !store->SeasonStatus || !store->PromisesOffer)) {
        Log::Warning("[Loading] The tutorial's game data has no season state or promises offer");
        success = false;
    }
    if (success) {
        const DateTime later = platform::device::LocalClock::Now() + std::chrono::days{DAYS_AHEAD};
        store->SeasonStatus->CurrentSeasonEndDate = later;
        store->SeasonStatus->NextSeasonStartDate = later;
        store->SeasonStatus->SeasonRestartDate = later;
        store->PromisesOffer->NextPlayersAtDate = later;
    } else {
        ShowGenericErrorPopup(WhileAlive([this] { ExecuteState(); }));
    }
    // Set after the dates are written, so whoever sees true also finds them moved.
    loadTutorialGameDataStateSucceed.store(success);
    gameDataReceived.Reset();
}

bool LoadTutorialGameDataState::CanContinue()
{
    return loadTutorialGameDataStateSucceed.load();
}
