/*
 * Requests the initial game data and waits for the GameDataReceived event, whose Success value
 * becomes the flag CanContinue reads. A failure can come through OnError or through the event, and
 * both offer a retry that runs ExecuteState again.
 */
#include "server/startup/DownloadGameDataState.h"

#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "server/gamedata/GameDataInteractor.h"

DownloadGameDataState::DownloadGameDataState() = default;
// Defined here because destroying the std::unique_ptr needs the full GameDataInteractor, which the
// header only declares.
DownloadGameDataState::~DownloadGameDataState() = default;

void DownloadGameDataState::ExecuteState()
{
    // After OnError the subscription is still held, so a retry keeps it instead of subscribing
    // twice.
    if (Core::events && !gameDataReceived.IsOn(Core::events.get())) {
        gameDataReceived
            = Core::events->Subscribe(EventSystems::Callback<&DownloadGameDataState::OnGameDataReceived>(this));
    }
    Log::DebugInfo("[Loading] Downloading team data...");
    downloadGameDataStateSucceed.store(false);
    if (!Core::apiExecutor) {
        // The request would go nowhere and the start-up would wait on it for ever.
        Log::Warning("[Loading] No request executor to download with");
        OnError(ApiError{0, "no request executor"});
        return;
    }
    // A new interactor per attempt: the answer of an abandoned one reaches nobody.
    gameDataInteractor = std::make_unique<GameDataInteractor>();
    gameDataInteractor->StartInteracting();
    gameDataInteractor->FetchInitialData(
        CallbackRef<IInteractorCallback>(static_cast<IInteractorCallback*>(this), weak_from_this()));
}

// Left empty because success is taken from the event, not from this callback.
void DownloadGameDataState::OnSuccess()
{}

void DownloadGameDataState::OnError(std::optional<ApiError> error)
{
    Log::Warning("[Loading] Team data download failure: " + (error ? error->ToString() : std::string("no answer")));
    ShowGenericErrorPopup(WhileAlive([this] { ExecuteState(); }));
}

void DownloadGameDataState::OnGameDataReceived(const EventSystems::DataReceived::GameDataReceived& received)
{
    downloadGameDataStateSucceed.store(received.Success);
    if (!received.Success) {
        ShowGenericErrorPopup(WhileAlive([this] { ExecuteState(); }));
    }
    // Released after either outcome; a retry then finds it off and subscribes again.
    gameDataReceived.Reset();
}

bool DownloadGameDataState::CanContinue()
{
    return downloadGameDataStateSucceed.load();
}
