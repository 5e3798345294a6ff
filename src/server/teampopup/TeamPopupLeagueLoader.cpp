/*
 * Loads another club's league table into a popup tab and switches between table, spinner and error
 * text. The first enabling starts the fetch, whose answer comes by two routes: an event carries
 * the league and fills the table, while the interactor's callback reports success or failure.
 * StartFetching and StopFetching open and close the interactor and the subscription together. The
 * club has to be set before the tab is first enabled, since the fetch reads its league at that
 * moment.
 */
#include "server/teampopup/TeamPopupLeagueLoader.h"

#include "competitions/competitions/CompetitionModel.h"
#include "competitions/competitions/CompetitionType.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "server/competitions/LeagueInteractor.h"
#include "server/standings/StandingTeamTableRowData.h"
#include "squad/models/TeamModel.h"
#include "ui/loading/FetchLoadingAndDismiss.h"
#include "ui/tables/TableView.h"

#include <algorithm>

TeamPopupLeagueLoader::TeamPopupLeagueLoader() = default;
TeamPopupLeagueLoader::~TeamPopupLeagueLoader() = default;

void TeamPopupLeagueLoader::Awake()
{
    leagueInteractor = std::make_unique<LeagueInteractor>();
    if (!fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation = GetComponent<FetchLoadingAndDismiss>();
}

void TeamPopupLeagueLoader::OnEnable()
{
    // askedBefore is set when a fetch starts, not when it succeeds, so a failed first try also
    // ends here and its error text stays.
    if (askedBefore) {
        if (fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation->HideLoading();
        return;
    }
    StartFetching();
}

void TeamPopupLeagueLoader::OnDestroy()
{
    if (fetchingStarted) StopFetching();
}

void TeamPopupLeagueLoader::StartFetching()
{
    askedBefore = true;
    ShowData();
    fetchingStarted = true;
    leagueInteractor->StartInteracting();
    // Listening begins before the request goes out, so an answer that comes at once still finds
    // its handler.
    if (Core::events) {
        leagueReceived
            = Core::events->Subscribe(EventSystems::Callback<&TeamPopupLeagueLoader::OnOthersLeagueDataReceived>(this));
    }
    if (fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation->ShowLoading();
    const auto league = viewingTeam ? viewingTeam->GetCompetition(CompetitionType::LEAGUE) : nullptr;
    // A missing club, or one without a league, undoes the start just made before the error is
    // shown.
    if (!league) {
        StopFetching();
        ShowError();
        return;
    }
    leagueInteractor->FetchOtherTeamsLeague(league->Id, platform::engine::Ref<TeamPopupLeagueLoader>(this));
}

void TeamPopupLeagueLoader::StopFetching()
{
    fetchingStarted = false;
    if (leagueInteractor) leagueInteractor->StopInteracting();
    leagueReceived = {};
    if (fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation->HideLoading();
}

void TeamPopupLeagueLoader::ShowData()
{
    if (dataContainer) dataContainer->SetActive(true);
    if (errorContainer) errorContainer->SetActive(false);
}

void TeamPopupLeagueLoader::ShowError()
{
    if (dataContainer) dataContainer->SetActive(false);
    if (errorContainer) errorContainer->SetActive(true);
}

void TeamPopupLeagueLoader::OnOthersLeagueDataReceived(
    const EventSystems::DataReceived::OthersLeagueDataReceived& received)
{
    if (!received.League) {
        StopFetching();
        ShowError();
        return;
    }
    // Another screen's league answer is not this tab's.
    const auto league = viewingTeam ? viewingTeam->GetCompetition(CompetitionType::LEAGUE) : nullptr;
    if (!league || league->Id != received.League->Id) return;
    auto& standings = received.League->Standings;
    // Null entries go last: a filled a against a null b gives true, a null a gives false, and so
    // do two nulls, which keeps the ordering strict as std::sort demands. The sort works in place
    // on the received league's own list.
    std::sort(standings.begin(), standings.end(),
        [](const auto& a, const auto& b) { return a && b ? TeamModel::TeamStandingComparer(*a, *b) < 0 : bool(a); });
    TableView::Rows rows;
    for (const auto& club : standings) {
        if (club) rows.push_back(std::make_shared<StandingTeamTableRowData>(club, viewingTeam->Id, true));
    }
    if (leagueStandingsTableView) leagueStandingsTableView->GenerateContent(std::move(rows));
    if (fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation->HideLoadingWithAnimation();
}

void TeamPopupLeagueLoader::OnSuccess()
{
    fetched = true;
}

void TeamPopupLeagueLoader::OnError(std::optional<ApiError>)
{
    StopFetching();
    ShowError();
}
