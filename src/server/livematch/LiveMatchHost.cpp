/*
 * Passes each call of the live match manager on to the matching service in Core, which is looked
 * up at every call and not kept. When the service is absent the call does nothing or returns null,
 * except for a celebration, whose dismissed callback still runs so that a caller waiting on it can
 * go on.
 */
#include "server/livematch/LiveMatchHost.h"

#include "core/locator/Core.h"
#include "server/gamedata/GameData.h"
#include "server/livematch/LiveMatchInteractor.h"
#include "server/matches/MatchDetailInteractor.h"
#include "squad/models/TeamModel.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupManager.h"
#include "ui/toast/ToastController.h"
#include "ui/tutorial/TutorialManager.h"

#include <utility>

LiveMatchHost::LiveMatchHost() = default;

// Defined here, where MatchDetailInteractor is complete, because the unique_ptr member cannot
// delete a type that the header only declares.
LiveMatchHost::~LiveMatchHost() = default;

std::shared_ptr<TeamModel> LiveMatchHost::NextOpponentTeam()
{
    return Core::GameData ? Core::GameData->nextOpponentTeam : nullptr;
}

void LiveMatchHost::PreparePlayersForLiveMatch()
{
    if (Core::GameData) {
        Core::GameData->PreparePlayersForLiveMatch();
    }
}

void LiveMatchHost::FetchAfterMatchUpdate()
{
    // Kept in a member so the sender outlives this call; a second call destroys the earlier
    // sender.
    afterMatchInteractor = std::make_unique<MatchDetailInteractor>();
    afterMatchInteractor->FetchAfterMatchUpdate(nullptr);
}

// One route is taken: the plugged-in function, else the popup manager, else dismissed at once. The
// callback is moved into the route taken, so it must not be used afterwards.
void LiveMatchHost::ShowFanfarriaPopup(FanfarriaType type, std::function<void()> dismissed)
{
    if (showFanfarriaPopup) {
        showFanfarriaPopup(type, std::move(dismissed));
    } else if (Core::popupManager) {
        // The live match numbers its celebrations as the celebration popup does.
        Core::popupManager->ShowFanfarriaPopup(static_cast<::FanfarriaType>(type), std::move(dismissed));
    } else if (dismissed) {
        dismissed();
    }
}

void LiveMatchHost::ShowNotLocalizedToast(const std::string& text)
{
    if (Core::toastController) {
        Core::toastController->ShowNotLocalizedToast(text);
    }
}

void LiveMatchHost::ShowGenericErrorToast()
{
    if (Core::toastController) {
        Core::toastController->ShowGenericErrorToast();
    }
}

void LiveMatchHost::DismissAllItems()
{
    if (Core::hardwareBackButtonBehavior) {
        Core::hardwareBackButtonBehavior->DismissAllItems();
    }
}

void LiveMatchHost::ShowNextTutorialStep()
{
    if (Core::tutorialManager) {
        Core::tutorialManager->ShowNextTutorialStep();
    }
}

std::shared_ptr<LiveMatchCore::ITutorialChunkSource> LiveMatchHost::MakeTutorialChunkSource()
{
    // A new interactor starts with an empty cache and at the first chunk minute, so each source
    // plays the script from the start.
    return std::make_shared<LiveMatchInteractor>();
}
