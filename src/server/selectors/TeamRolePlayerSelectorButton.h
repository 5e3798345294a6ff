#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "core/text/LocalizationKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "squad/models/TeamRole.h"

#include <deque>
#include <memory>
#include <optional>

namespace EventSystems {
struct LanguageUpdated;
struct PlayerSelected;
namespace DataReceived {
struct AfterMatchUpdateDataRecieved;
struct PlayerSold;
} // namespace DataReceived
} // namespace EventSystems
namespace platform::engine {
class Routine;
}
namespace platform::gui {
class Label;
}

class PlayerModel;
class PlayersInteractor;

// Shows who holds one team role and, through the player selector, hands it to another player
// at once. A change the server refuses or never takes is undone and reported with a toast, so
// the button never shows a holder the server does not have.
class TeamRolePlayerSelectorButton : public platform::engine::Component, public IInteractorCallback {
public:
    TeamRolePlayerSelectorButton();
    ~TeamRolePlayerSelectorButton() override;

    TeamRole teamRole = TeamRole::UNDEFINED;
    platform::engine::Ref<platform::gui::Label> playerShowing;
    LocalizationKey noPlayerLocalizationString;
    std::shared_ptr<PlayerModel> selectedPlayer;

    void OnButtonClick();
    virtual void OnPlayerSelected(const EventSystems::PlayerSelected& selected);
    void SearchForPlayerSelected();
    void UpdatePlayerText();

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    // The flag of `role` on `player`, none for UNDEFINED.
    static int* RoleFlag(PlayerModel& player, TeamRole role);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPlayerSold(const EventSystems::DataReceived::PlayerSold& sold);
    void OnAfterMatchUpdate(const EventSystems::DataReceived::AfterMatchUpdateDataRecieved&);
    void OnLanguageUpdated(const EventSystems::LanguageUpdated&);
    void UndoToConfirmedHolder();
    platform::engine::Routine StopListeningNextFrame();

    std::unique_ptr<PlayersInteractor> playersInteractor;
    // The holders given by the changes still on their way, oldest first, and the last holder the
    // server took.
    std::deque<std::shared_ptr<PlayerModel>> sentHolders;
    std::shared_ptr<PlayerModel> confirmedHolder;
    EventSystems::Subscription subscriptions;
    EventSystems::Subscription playerSelected;
};
