/*
 * Loads one club by its id and spreads it over the parts of the popup. A request is answered in
 * two ways: the interactor's callback tells how it ended, while the club itself arrives through
 * the TeamFetchedFromOtherPlayer event. LoadTeamInfo records the id that OnTeamFetched compares
 * with, and UpdateUI redraws from showingTeam after a load or a change of following. Awake has to
 * run before LoadTeamInfo, since it creates the interactor.
 */
#include "server/teampopup/TeamPopupController.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "server/gamedata/GameData.h"
#include "server/manager/FollowingUsers.h"
#include "server/manager/UserSearchTableRowData.h"
#include "server/manager/UserSearchTableRowView.h"
#include "server/team/TeamInteractor.h"
#include "server/teampopup/TeamPopupLeagueLoader.h"
#include "server/teampopup/TeamPopupOverviewController.h"
#include "server/teampopup/TeamPopupSquadController.h"
#include "squad/clubimage/CustomizationColorPalette.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/loading/FetchLoadingAndDismiss.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/toast/ToastController.h"

TeamPopupController::TeamPopupController() = default;
TeamPopupController::~TeamPopupController() = default;

void TeamPopupController::Awake()
{
    teamInteractor = std::make_unique<TeamInteractor>();
    if (!popupBehaviour) popupBehaviour = GetComponent<PopupBehaviour>();
    // Heard from the start: the factory asks for the club before the popup's first frame.
    if (Core::events) {
        teamFetched = Core::events->Subscribe(EventSystems::Callback<&TeamPopupController::OnTeamFetched>(this));
    }
}

void TeamPopupController::LoadTeamInfo(const std::string& teamID)
{
    // Recorded before the request goes out, because OnTeamFetched drops a club whose id differs
    // from it.
    requestedTeamId = teamID;
    if (loadingAnimation) loadingAnimation->ShowLoading();
    teamInteractor->StartInteracting();
    teamInteractor->FetchTeamById(teamID, platform::engine::Ref<TeamPopupController>(this));
}

void TeamPopupController::OnSuccess()
{
    teamInteractor->StopInteracting();
}

// The error's content plays no part: each failure shows the same toast and closes the popup, so
// OnTeamFetched can call this without an error object.
void TeamPopupController::OnError(std::optional<ApiError>)
{
    if (Core::toastController) Core::toastController->ShowToast("generic_error");
    teamInteractor->StopInteracting();
    if (popupBehaviour && Core::hardwareBackButtonBehavior) {
        Core::hardwareBackButtonBehavior->DismissGivenItem(*popupBehaviour);
    }
}

void TeamPopupController::OnTeamFetched(const EventSystems::DataReceived::TeamFetchedFromOtherPlayer& fetched)
{
    // A null club has no id to compare, so it is handled as a failed load before the id check.
    if (!fetched.fetchedTeam) {
        OnError(std::nullopt);
        return;
    }
    // With club 12 requested, an event for club 15 leaves both the shown club and the loading
    // animation as they are.
    if (fetched.fetchedTeam->Id != requestedTeamId) return;
    showingTeam = fetched.fetchedTeam;
    UpdateUI();
    if (loadingAnimation) loadingAnimation->HideLoadingWithAnimation();
}

void TeamPopupController::UpdateUI()
{
    // The follow and unfollow handlers call this directly, so it can run before a club has
    // arrived.
    if (!showingTeam) return;
    if (overviewController) overviewController->SetShowingTeam(showingTeam);
    if (squadController) {
        squadController->LoadPlayers(
            showingTeam->Players, CustomizationColorPalette::GetColor(showingTeam->LocalJerseyPrimaryColor));
    }
    if (leagueStandingsLoader) leagueStandingsLoader->SetViewingTeam(showingTeam);
    if (managerDataContainer) {
        managerDataContainer->SetData(
            std::make_shared<UserSearchTableRowData>(
                showingTeam, UserSearchType::MANAGER_INFO, platform::engine::Ref<UserDisplayingPopupController>(this)),
            0);
    }
    // The image is set either way, so it is hidden again after an unfollow, and also when the club
    // has no manager or there is no list of followed users.
    if (followingImage) {
        const bool following = showingTeam->Manager && Core::GameData && Core::GameData->followingUsers
            && Core::GameData->followingUsers->IsAFollowingUser(showingTeam->Manager->Id);
        followingImage->SetActive(following);
    }
}
