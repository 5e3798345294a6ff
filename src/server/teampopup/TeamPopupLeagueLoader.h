#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <optional>

namespace EventSystems::DataReceived {
struct OthersLeagueDataReceived;
}
namespace platform::engine {
class GameObject;
}

class FetchLoadingAndDismiss;
class LeagueInteractor;
class TableView;
class TeamModel;

// The other-club popup's league tab: the first time it shows, it fetches the table of the
// viewing club's league; later showings keep what came, or the error.
class TeamPopupLeagueLoader : public platform::engine::Component, public IInteractorCallback {
public:
    TeamPopupLeagueLoader();
    ~TeamPopupLeagueLoader() override;

    platform::engine::Ref<TableView> leagueStandingsTableView;
    platform::engine::Ref<platform::engine::GameObject> dataContainer;
    platform::engine::Ref<platform::engine::GameObject> errorContainer;
    platform::engine::Ref<FetchLoadingAndDismiss> fetchLoadingAndDismissAnimation;
    std::shared_ptr<TeamModel> viewingTeam;
    bool fetchingStarted = false;
    bool fetched = false;

    void SetViewingTeam(std::shared_ptr<TeamModel> team) { viewingTeam = std::move(team); }
    void StartFetching();
    void StopFetching();
    void ShowData();
    void ShowError();

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnOthersLeagueDataReceived(const EventSystems::DataReceived::OthersLeagueDataReceived& received);

    std::unique_ptr<LeagueInteractor> leagueInteractor;
    EventSystems::Subscription leagueReceived;
    // A fetch was asked for before: the tab only shows what it has.
    bool askedBefore = false;
};
