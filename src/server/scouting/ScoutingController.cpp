/*
 * Runs the scouting tab: fetches the list, shows it and sells an early new one. Results come back
 * in two ways: OnSuccess or OnError for the request, and ScoutingDataReceived for the list in
 * Core::GameData. Only the event fills the rows, countdown and prices, so a list fetched by
 * another object shows up here as well. `dataFetched` decides whether showing the tab fetches, and
 * `waitingForSpeedUp` tells OnError which request failed.
 */
#include "server/scouting/ScoutingController.h"

#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/text/TextLocalizator.h"
#include "market/economy/EconomyBalancePurchaseProxy.h"
#include "market/scouting/ScoutingModel.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/market/MarketInteractor.h"
#include "server/notifications/NotificationsManager.h"
#include "server/scouting/MarketScoutingScheduleTrigger.h"
#include "server/scouting/ScoutingTemplates.h"
#include "server/signing/SigningTemplates.h"
#include "server/squadtables/PlayerTableRowData.h"
#include "ui/countdowns/CounterDown.h"
#include "ui/loading/FetchLoadingAndDismiss.h"
#include "ui/popups/ConfirmationComponent.h"
#include "ui/tables/TableView.h"
#include "ui/toast/ToastController.h"

using platform::gui::ui::Part;
using Parts = ScoutingTemplates;

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// MarketInteractor type.
ScoutingController::ScoutingController() = default;
ScoutingController::~ScoutingController() = default;

void ScoutingController::Awake()
{
    auto& self = GetGameObject();
    if (!fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation = GetComponent<FetchLoadingAndDismiss>();
    if (!scoutedPlayersTableView) scoutedPlayersTableView = Part<TableView>(self, Parts::TABLE);
    if (!speedUpPrice) speedUpPrice = Part<TextLocalizator>(self, Parts::SPEED_UP_PRICE);
    if (!speedUpConfirmation) speedUpConfirmation = Part<ConfirmationComponent>(self, Parts::CONFIRMATION);
    if (!errorText) errorText = self.Find(Parts::ERROR_TEXT);
    if (!remainingTimeForBidCountdown) remainingTimeForBidCountdown = Part<CounterDown>(self, Parts::COUNTDOWN);
    // The same node as the countdown component above, held as an object so that ShowList can
    // switch it on and off.
    if (!countDownObject) countDownObject = self.Find(Parts::COUNTDOWN);
    if (!speedUpButton) speedUpButton = self.Find(Parts::SPEED_UP);
    if (remainingTimeForBidCountdown && !remainingTimeForBidCountdown->timer) {
        remainingTimeForBidCountdown->timer = Part<platform::gui::Label>(self, Parts::COUNTDOWN_TIMER);
    }
    if (speedUpButton) {
        if (auto button = speedUpButton->GetComponent<platform::gui::Button>()) {
            button->onClick.AddListener(this, [this] {
                if (speedUpConfirmation) speedUpConfirmation->SimplyOpenConfirmation();
            });
        }
    }
    if (speedUpConfirmation) {
        speedUpConfirmation->OnAcceptClick.AddListener(this, [this] { SpeedUpScout(); });
        speedUpConfirmation->OnCancelClick.AddListener(this, [this] {
            if (speedUpConfirmation) speedUpConfirmation->CloseConfirmation();
        });
    }
    marketInteractor = std::make_unique<MarketInteractor>();
    marketInteractor->StartInteracting();
    if (Core::events) {
        scoutingReceived
            = Core::events->Subscribe(EventSystems::Callback<&ScoutingController::OnScoutingDataReceived>(this));
    }
}

void ScoutingController::OnEnable()
{
    // A failed fetch leaves the flag false, so the tab asks again the next time it is enabled.
    // Once a list has arrived, showing the tab sends nothing.
    if (!dataFetched) {
        Fetch();
    }
}

void ScoutingController::Fetch()
{
    dataFetched = false;
    if (fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation->ShowLoading();
    marketInteractor->FetchScoutedPlayers(CallbackRef<IInteractorCallback>(this, life));
}

void ScoutingController::ShowList(bool shown)
{
    if (countDownObject) countDownObject->SetActive(shown);
    if (scoutedPlayersTableView) scoutedPlayersTableView->GetGameObject().SetActive(shown);
    // The error line is the reverse of the list and the countdown, so it takes their place and
    // never joins them.
    if (errorText) errorText->SetActive(!shown);
}

void ScoutingController::OnScoutingDataReceived(const EventSystems::Market::ScoutingDataReceived&)
{
    dataFetched = true;
    // OnSuccess leaves this flag alone, so a speed-up counts as running until its list arrives
    // here or OnError is called.
    waitingForSpeedUp = false;
    if (fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation->HideLoadingWithAnimation();
    ShowList(true);
    const auto scouting = Core::GameData ? Core::GameData->CurrentScouting : nullptr;
    if (!scouting) {
        // An unreadable answer: the rows, countdown and prices stay as they were.
        return;
    }
    if (remainingTimeForBidCountdown) {
        // The zero action reads the list current at that moment; it needs no tab.
        remainingTimeForBidCountdown->ConfigureAndStart(scouting->NextScoutingAtDate, [] {
            const auto current = Core::GameData ? Core::GameData->CurrentScouting : nullptr;
            if (current && Core::notifications) {
                // MarketScoutingScheduleTrigger listens for this event and fetches the next list,
                // whose arrival restarts the countdown while the tab exists.
                Core::notifications->ScheduleEvent<EventSystems::Scheduled::NextScoutingTimeFinished>(
                    current->NextScoutingAtDate, MarketScoutingScheduleTrigger::EXPIRATION_MINUTES);
            }
        });
    }
    if (speedUpPrice) speedUpPrice->SetPrice(scouting->SpeedUpPrice, -1, -1, -1, -1);
    if (speedUpConfirmation) speedUpConfirmation->SetAcceptButtonPrice(scouting->SpeedUpPrice, -1, -1, -1, -1);
    if (scoutedPlayersTableView) {
        TableView::Rows rows;
        for (const auto& player : scouting->Players) {
            // The row view casts back to PlayerTableRowData; a row of another type would show no
            // player.
            rows.push_back(std::make_shared<PlayerTableRowData>(player));
        }
        scoutedPlayersTableView->GenerateContent(std::move(rows));
    }
}

void ScoutingController::SpeedUpScout()
{
    const auto scouting = Core::GameData ? Core::GameData->CurrentScouting : nullptr;
    // One request at a time: a second tap while one runs sends nothing.
    if (waitingForSpeedUp || !scouting || !Core::economyBalancePurchaseProxy) {
        return;
    }
    // The balance is asked before the view or the flag changes: with a price of 50 and too few
    // hard coins, no loading starts and no request is sent.
    if (!Core::economyBalancePurchaseProxy->HasEnoughBalance(
            {{EconomyItem::HARD_COIN, static_cast<float>(scouting->SpeedUpPrice)}})) {
        return;
    }
    if (speedUpConfirmation) speedUpConfirmation->StartAcceptLoading();
    // Set before the request, so that an error reported during the call is already taken as one of
    // the speed-up.
    waitingForSpeedUp = true;
    marketInteractor->SpeedUpScouting(CallbackRef<IInteractorCallback>(this, life));
}

void ScoutingController::OnSuccess()
{
    // Runs after a plain fetch as well as after a speed-up.
    if (speedUpConfirmation) speedUpConfirmation->ResetViewAndCloseConfirmation();
}

void ScoutingController::OnError(std::optional<ApiError> error)
{
    if (fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation->HideLoadingWithAnimation();
    // A failed speed-up leaves the current list on screen and shows a toast, with the error's own
    // text if there is one and a general line if not. A failed plain fetch shows the error line in
    // place of the list.
    if (waitingForSpeedUp) {
        if (Core::toastController) {
            if (error) {
                Core::toastController->ShowNotLocalizedToast(error->ErrorString);
            } else {
                Core::toastController->ShowToast("generic_error");
            }
        }
        if (speedUpConfirmation) speedUpConfirmation->ResetViewAndCloseConfirmation();
    } else {
        ShowList(false);
        if (speedUpConfirmation) speedUpConfirmation->ResetView();
    }
    // Cleared last, because the branch above depends on it.
    waitingForSpeedUp = false;
}

void ScoutingController::OnDestroy()
{
    // Ends what StartInteracting began in Awake; the check covers a controller whose Awake never
    // made the interactor.
    if (marketInteractor) marketInteractor->StopInteracting();
}
