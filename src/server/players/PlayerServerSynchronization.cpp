/*
 * Gathers edited squad players and sends them to the server as one batch, with at most one batch
 * in flight. An edit first saves a snapshot of the squad, then queues the player; a flush sends
 * the queue and sets the synchronizing flag, which steers later edits into a second, deferred
 * queue. Success drops the snapshot and promotes the deferred queue, while an error empties both
 * queues and restores the snapshot. Page changes, sub-menus and quitting trigger the flush, and
 * the update after a match discards everything.
 */
#include "server/players/PlayerServerSynchronization.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/GlobalConsts.h"
#include "core/settings/TutorialProgress.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "server/gamedata/GameData.h"
#include "server/players/PlayersInteractor.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/toast/ToastController.h"

PlayerServerSynchronization::PlayerServerSynchronization() = default;
// Defined here because the header only forward-declares PlayersInteractor, and unique_ptr needs
// the complete type to delete it.
PlayerServerSynchronization::~PlayerServerSynchronization() = default;

void PlayerServerSynchronization::OnSingletonReady()
{
    Core::playerServerSynchronization = this;
    playersInteractor = std::make_unique<PlayersInteractor>();
    playersInteractor->StartInteracting();
}

void PlayerServerSynchronization::SubscribeToEvents()
{
    // Dropping the old subscriptions first keeps a repeated call from handling each event twice.
    subscriptions.Reset();
    if (!Core::events) {
        return;
    }
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::Callback<&PlayerServerSynchronization::OnPageChanged>(this)));
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::Callback<&PlayerServerSynchronization::OnSubMenuEnter>(this)));
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::Callback<&PlayerServerSynchronization::OnAfterMatchUpdate>(this)));
}

void PlayerServerSynchronization::OnDestroy()
{
    if (playersInteractor) {
        playersInteractor->StopInteracting();
    }
    subscriptions.Reset();
}

void PlayerServerSynchronization::OnApplicationQuit()
{
    ExecuteTemptativeToSynchronizePlayers();
}

void PlayerServerSynchronization::OnSquadChangesStarted()
{
    // The first edit takes the snapshot and later ones keep it, so an error undoes them together.
    // The players are cloned because edits change the squad's objects in place, and a list of the
    // same pointers would change along with them.
    if (originalTeamSquadDataBeforeConfirmedChanges || !TutorialProgress::IsTutorialFinished() || !Core::GameData) {
        return;
    }
    originalTeamSquadDataBeforeConfirmedChanges = Core::GameData->ClonePlayersList();
}

void PlayerServerSynchronization::AddPlayerToCollectionToBeSynchronized(const PlayerRef& playerModel)
{
    if (!playerModel || !TutorialProgress::IsTutorialFinished()) {
        return;
    }
    // During a live match substitutions go through the live match instead.
    const auto& live = Core::GameData ? Core::GameData->LiveMatchState : nullptr;
    if (live && live->State != LiveMatchState::NO_LIVE) {
        return;
    }
    // Success replaces the pending queue, so an edit made during a flight would be lost there; the
    // deferred one keeps it for the next batch. Editing a player twice leaves one entry, since the
    // id is the key.
    auto& target = synchronizing ? deferredUpdatedPlayerModelsToBeSynchronized : updatedPlayerModelsToBeSynchronized;
    target[playerModel->Id] = playerModel;
}

void PlayerServerSynchronization::ExecuteTemptativeToSynchronizePlayers()
{
    if (synchronizing || updatedPlayerModelsToBeSynchronized.empty() || !TutorialProgress::IsTutorialFinished()
        || !playersInteractor) {
        return;
    }
    std::vector<PlayerRef> players;
    players.reserve(updatedPlayerModelsToBeSynchronized.size());
    for (const auto& [id, player] : updatedPlayerModelsToBeSynchronized) {
        players.push_back(player);
    }
    // Set before the call, so that an answer arriving within it can clear the flag without it
    // being set again afterwards. The pending queue stays filled until the answer comes.
    synchronizing = true;
    playersInteractor->UpdatePlayers(players, CallbackRef<IInteractorCallback>(this, platform::engine::Owner(this)));
}

void PlayerServerSynchronization::OnSuccess()
{
    synchronizing = false;
    MoveDeferred();
}

// Both queues are emptied before the squad is restored, as they point to the edited objects that
// the snapshot replaces.
void PlayerServerSynchronization::OnError(std::optional<ApiError>)
{
    synchronizing = false;
    updatedPlayerModelsToBeSynchronized.clear();
    deferredUpdatedPlayerModelsToBeSynchronized.clear();
    if (Core::toastController) {
        Core::toastController->ShowToast(UPDATE_SQUAD_ERROR_KEY);
    }
    if (originalTeamSquadDataBeforeConfirmedChanges && Core::GameData && Core::GameData->Team) {
        Core::GameData->Team->Players = std::move(*originalTeamSquadDataBeforeConfirmedChanges);
        originalTeamSquadDataBeforeConfirmedChanges.reset();
        if (Core::events) {
            Core::events->Trigger(EventSystems::DataReceived::PlayerSquadUpdated{});
        }
    }
    // Also drops the snapshot when there was no team to restore it to; otherwise the next edit
    // would keep this outdated one.
    originalTeamSquadDataBeforeConfirmedChanges.reset();
}

// Leaves the queues and the snapshot alone, so the next flush sends the same players again.
void PlayerServerSynchronization::StopSynchronizing()
{
    synchronizing = false;
}

void PlayerServerSynchronization::StopSynchronizingAndDumpDeferred()
{
    synchronizing = false;
    MoveDeferred();
}

// Forgets unsent edits without restoring the snapshot, unlike OnError.
void PlayerServerSynchronization::ResetAll()
{
    originalTeamSquadDataBeforeConfirmedChanges.reset();
    synchronizing = false;
    updatedPlayerModelsToBeSynchronized.clear();
    deferredUpdatedPlayerModelsToBeSynchronized.clear();
}

void PlayerServerSynchronization::OnPageChanged(const EventSystems::SwipeNavigationPageChanged& e)
{
    // Turning to the squad page itself sends nothing, so edits keep collecting while the user is
    // there.
    if (e.pageNum != GlobalConsts::SQUAD_PAGE_NUMBER) {
        ExecuteTemptativeToSynchronizePlayers();
    }
}

void PlayerServerSynchronization::OnSubMenuEnter(const EventSystems::SubMenuEnter&)
{
    ExecuteTemptativeToSynchronizePlayers();
}

void PlayerServerSynchronization::OnAfterMatchUpdate(const EventSystems::DataReceived::AfterMatchUpdateDataRecieved&)
{
    ResetAll();
}

// With A pending and B deferred, A is dropped and B becomes pending. Nothing is sent here; B waits
// for the next flush.
void PlayerServerSynchronization::MoveDeferred()
{
    originalTeamSquadDataBeforeConfirmedChanges.reset();
    updatedPlayerModelsToBeSynchronized = std::move(deferredUpdatedPlayerModelsToBeSynchronized);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    deferredUpdatedPlayerModelsToBeSynchronized.clear();
}
