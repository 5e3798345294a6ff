/*
 * Shows who holds one team role and lets the user give it to another player. A click subscribes to
 * PlayerSelected and opens the popup; the choice is applied to the player models at once and then
 * sent. Until the answers arrive, sentHolders queues the holders sent and confirmedHolder keeps
 * the last one known to be accepted, so a refusal can be undone. A sale, a match update or a
 * language change refreshes the text separately.
 */
#include "server/selectors/TeamRolePlayerSelectorButton.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/TutorialProgress.h"
#include "core/text/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineWait.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "server/gamedata/GameData.h"
#include "server/players/PlayersInteractor.h"
#include "server/selectors/SelectorTemplates.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/PlayerUpdateModel.h"
#include "ui/popups/PopupManager.h"
#include "ui/toast/ToastController.h"

#include <vector>

// Constructor and destructor are defined here because the unique_ptr needs the complete
// PlayersInteractor type.
TeamRolePlayerSelectorButton::TeamRolePlayerSelectorButton() = default;
TeamRolePlayerSelectorButton::~TeamRolePlayerSelectorButton() = default;

// Gives access to the player's own field for the role, so callers can read or write it in place.
// UNDEFINED has no field and yields null, which callers must test for.
int* TeamRolePlayerSelectorButton::RoleFlag(PlayerModel& player, TeamRole role)
{
    switch (role) {
    case TeamRole::CAPTAIN:
        return &player.Captain;
    case TeamRole::FREE_KICK_SHOOTER:
        return &player.FreeKickShooter;
    case TeamRole::CORNER_SHOOTER:
        return &player.FreeKickCorner;
    case TeamRole::PENALTY_SHOOTER:
        return &player.PenaltyShooter;
    case TeamRole::UNDEFINED:
        break;
    }
    return nullptr;
}

void TeamRolePlayerSelectorButton::Awake()
{
    if (!playerShowing) {
        if (auto label = GetGameObject().Find(SelectorTemplates::ROLE_HOLDER)) {
            playerShowing = label->GetComponent<platform::gui::Label>();
        }
    }
    if (playerShowing) {
        playerShowing->richText = false;
        playerShowing->wrap = false;
    }
    playersInteractor = std::make_unique<PlayersInteractor>();
    // Without it a refusal would never reach the button, which must undo the change.
    playersInteractor->StartInteracting();
    if (auto button = GetGameObject().GetComponent<platform::gui::Button>()) {
        button->onClick.AddListener(this, [this] { OnButtonClick(); });
    }
    if (Core::events) {
        subscriptions.Add(
            Core::events->Subscribe(EventSystems::Callback<&TeamRolePlayerSelectorButton::OnPlayerSold>(this)));
        subscriptions.Add(
            Core::events->Subscribe(EventSystems::Callback<&TeamRolePlayerSelectorButton::OnAfterMatchUpdate>(this)));
        subscriptions.Add(
            Core::events->Subscribe(EventSystems::Callback<&TeamRolePlayerSelectorButton::OnLanguageUpdated>(this)));
    }
    // Comes last because it writes to the label found above.
    SearchForPlayerSelected();
}

void TeamRolePlayerSelectorButton::OnDestroy()
{
    if (playersInteractor) playersInteractor->StopInteracting();
}

void TeamRolePlayerSelectorButton::SearchForPlayerSelected()
{
    selectedPlayer = Core::GameData ? Core::GameData->GetPlayerByTeamRole(teamRole) : nullptr;
    UpdatePlayerText();
}

void TeamRolePlayerSelectorButton::UpdatePlayerText()
{
    if (!playerShowing) return;
    playerShowing->SetText(
        selectedPlayer ? selectedPlayer->Name : LocalizedText::Get(noPlayerLocalizationString.key, ""));
}

void TeamRolePlayerSelectorButton::OnPlayerSold(const EventSystems::DataReceived::PlayerSold& sold)
{
    const auto& update = sold.PlayerUpdateModel;
    // Only the sale of the shown holder matters; ids are compared because the update may carry
    // another object for the same player.
    if (!update || !update->Player || !selectedPlayer || update->Player->Id != selectedPlayer->Id) return;
    selectedPlayer = nullptr;
    UpdatePlayerText();
}

void TeamRolePlayerSelectorButton::OnAfterMatchUpdate(const EventSystems::DataReceived::AfterMatchUpdateDataRecieved&)
{
    SearchForPlayerSelected();
}

void TeamRolePlayerSelectorButton::OnLanguageUpdated(const EventSystems::LanguageUpdated&)
{
    UpdatePlayerText();
}

void TeamRolePlayerSelectorButton::OnButtonClick()
{
    if (!Core::events) return;
    // PlayerSelected reaches every subscriber, so a button listens only after its own click;
    // otherwise one choice would change all roles. Subscribing comes before the popup opens, so
    // its answer cannot be missed.
    playerSelected
        = Core::events->Subscribe(EventSystems::Callback<&TeamRolePlayerSelectorButton::OnPlayerSelected>(this));
    if (Core::popupManager) Core::popupManager->ShowPlayerSelectorPopup();
}

void TeamRolePlayerSelectorButton::OnPlayerSelected(const EventSystems::PlayerSelected& selected)
{
    const auto& player = selected.player;
    // A null player, sent when the popup closes without a choice, and the present holder both
    // change nothing; only the listening ends.
    if (player && (!selectedPlayer || selectedPlayer->Id != player->Id)) {
        int* newFlag = RoleFlag(*player, teamRole);
        if (IsActiveAndEnabled() && newFlag) {
            // The old and the new holder go out in one update, so the role passes from one to the
            // other in a single request.
            std::vector<std::shared_ptr<PlayerModel>> changed{player};
            if (selectedPlayer) {
                if (int* oldFlag = RoleFlag(*selectedPlayer, teamRole)) *oldFlag = 0;
                changed.push_back(selectedPlayer);
            }
            *newFlag = 1;
            // While the tutorial runs nothing is sent and no answer comes to wait for.
            if (TutorialProgress::IsTutorialFinished()) {
                // Set only when no change is pending, as otherwise selectedPlayer is itself
                // unconfirmed. If A holds the role and B then C are chosen quickly,
                // confirmedHolder stays A and the queue is B, C.
                if (sentHolders.empty()) confirmedHolder = selectedPlayer;
                sentHolders.push_back(player);
            }
            playersInteractor->UpdatePlayers(changed, platform::engine::Ref<TeamRolePlayerSelectorButton>(this));
        }
        selectedPlayer = player;
        UpdatePlayerText();
    }
    // Not during the event's own dispatch.
    StartRoutine(StopListeningNextFrame());
}

platform::engine::Routine TeamRolePlayerSelectorButton::StopListeningNextFrame()
{
    co_await platform::engine::NextFrame();
    playerSelected = {};
}

void TeamRolePlayerSelectorButton::OnSuccess()
{
    // The queue can be empty, since changes made during the tutorial are not entered in it.
    if (sentHolders.empty()) return;
    // Answers are matched to changes by order, oldest first. With B and C queued, the first
    // success confirms B and leaves C pending.
    confirmedHolder = sentHolders.front();
    sentHolders.pop_front();
}

void TeamRolePlayerSelectorButton::OnError(std::optional<ApiError>)
{
    if (Core::toastController) Core::toastController->ShowGenericErrorToast();
    if (sentHolders.empty()) return;
    // A refused holder is dropped without becoming the confirmed one. If B was accepted and C is
    // refused, the queue is empty and the role returns to B; if both are refused, it returns to A.
    sentHolders.pop_front();
    // A later change is still on its way; its own answer decides what is shown.
    if (sentHolders.empty()) UndoToConfirmedHolder();
}

void TeamRolePlayerSelectorButton::UndoToConfirmedHolder()
{
    // The flag is cleared before the other is set, so when both are the same player he still ends
    // up with the role.
    if (selectedPlayer) {
        if (int* flag = RoleFlag(*selectedPlayer, teamRole)) *flag = 0;
    }
    if (confirmedHolder) {
        if (int* flag = RoleFlag(*confirmedHolder, teamRole)) *flag = 1;
    }
    // With no confirmed holder this becomes null, and the label shows the no-player text.
    selectedPlayer = confirmedHolder;
    UpdatePlayerText();
}
