#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "platform/engine/Ref.h"
#include "server/manager/UserDisplayingPopupController.h"

#include <memory>
#include <optional>
#include <string>

namespace EventSystems::DataReceived {
struct TeamFetchedFromOtherPlayer;
}
namespace platform::engine {
class GameObject;
}

class FetchLoadingAndDismiss;
class PopupBehaviour;
class TeamInteractor;
class TeamModel;
class TeamPopupLeagueLoader;
class TeamPopupOverviewController;
class TeamPopupSquadController;
class UserSearchTableRowView;

// Another club beside the user's own: loads the club, then fills the overview, the squad and the
// manager row, and hands the club to the league tab. A failed load says so and closes.
class TeamPopupController : public UserDisplayingPopupController, public IInteractorCallback {
public:
    TeamPopupController();
    ~TeamPopupController() override;

    platform::engine::Ref<platform::engine::GameObject> followingImage;
    platform::engine::Ref<FetchLoadingAndDismiss> loadingAnimation;
    platform::engine::Ref<TeamPopupOverviewController> overviewController;
    platform::engine::Ref<TeamPopupSquadController> squadController;
    platform::engine::Ref<TeamPopupLeagueLoader> leagueStandingsLoader;
    platform::engine::Ref<UserSearchTableRowView> managerDataContainer;
    platform::engine::Ref<PopupBehaviour> popupBehaviour;
    std::shared_ptr<TeamModel> showingTeam;

    void LoadTeamInfo(const std::string& teamID);

    void OnUserRowClick(const std::shared_ptr<TeamModel>&) override {}
    void OnFollowUser(const std::shared_ptr<TeamModel>&) override { UpdateUI(); }
    void OnUnfollowUser(const std::shared_ptr<TeamModel>&) override { UpdateUI(); }
    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

protected:
    void Awake() override;

private:
    void OnTeamFetched(const EventSystems::DataReceived::TeamFetchedFromOtherPlayer& fetched);
    void UpdateUI();

    std::unique_ptr<TeamInteractor> teamInteractor;
    EventSystems::Subscription teamFetched;
    // The club asked for: answers about any other club are another screen's.
    std::string requestedTeamId;
};
