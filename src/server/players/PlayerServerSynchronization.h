#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "core/locator/ILineUpSynchronization.h"
#include "core/locator/SceneSingleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlayerModel;
class PlayersInteractor;

namespace EventSystems {
struct SwipeNavigationPageChanged;
struct SubMenuEnter;
namespace DataReceived {
struct AfterMatchUpdateDataRecieved;
}
} // namespace EventSystems

// Collects the line-up edits of the pitch and sends them in one batch at the moments the user
// leaves the squad: a page change, a sub-menu, a plate tap, a pause or quit, the next match going
// live. A refused batch puts back the squad as it was before the first unsent edit.
class PlayerServerSynchronization : public SceneSingleton<PlayerServerSynchronization>,
                                    public IInteractorCallback,
                                    public ILineUpSynchronization {
public:
    using PlayerRef = std::shared_ptr<PlayerModel>;
    static constexpr const char* UPDATE_SQUAD_ERROR_KEY = "update_squad_error";

    PlayerServerSynchronization();
    ~PlayerServerSynchronization() override;

    // Before the plate controller changes any player.
    void OnSquadChangesStarted() override;
    // After a change, once per changed player.
    void AddPlayerToCollectionToBeSynchronized(const PlayerRef& playerModel) override;
    // The flush: sends the pending players unless a batch is in flight.
    void ExecuteTemptativeToSynchronizePlayers() override;

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    void StopSynchronizing();
    void StopSynchronizingAndDumpDeferred();
    void ResetAll();

    bool IsSynchronizing() const { return synchronizing; }
    std::size_t PendingCount() const { return updatedPlayerModelsToBeSynchronized.size(); }
    std::size_t DeferredCount() const { return deferredUpdatedPlayerModelsToBeSynchronized.size(); }

    void OnPageChanged(const EventSystems::SwipeNavigationPageChanged& e);
    void OnSubMenuEnter(const EventSystems::SubMenuEnter& e);
    void OnAfterMatchUpdate(const EventSystems::DataReceived::AfterMatchUpdateDataRecieved& e);

protected:
    void OnSingletonReady() override;
    void SubscribeToEvents() override;
    void OnDestroy() override;
    // The last moment of a quitting app: what is pending goes out.
    void OnApplicationQuit() override;

private:
    void MoveDeferred();

    std::unique_ptr<PlayersInteractor> playersInteractor;
    std::optional<std::vector<PlayerRef>> originalTeamSquadDataBeforeConfirmedChanges;
    // Keyed by player id; the squad's own objects, so a later edit is sent with its last values.
    std::map<std::string, PlayerRef> updatedPlayerModelsToBeSynchronized;
    std::map<std::string, PlayerRef> deferredUpdatedPlayerModelsToBeSynchronized;
    bool synchronizing = false;
    EventSystems::Subscription subscriptions;
};
