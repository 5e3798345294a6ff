/*
 * Keeps the promise panel in step with the offer held in GameData. Awake finds the parts, and
 * Start subscribes, draws the first state and starts the countdown. A new offer and a purchase
 * both lead to UpdatePromisesOffer, which redraws everything from GameData. Whether the "new"
 * marks stay depends on a date kept in the preferences, which RemoveNewOfferAlertUI writes.
 */
#include "server/promises/PromisesOfferController.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "market/offers/PromisesOfferModel.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "platform/json/DateTime.h"
#include "server/gamedata/GameData.h"
#include "server/promises/PromisePlateController.h"
#include "server/promises/PromisesTemplates.h"
#include "ui/countdowns/CounterDown.h"
#include "ui/folding/PushingComponent.h"

#include <algorithm>

using platform::gui::ui::Part;
using Parts = PromisesTemplates;

namespace {

// Returns a reference, so the empty case needs a static object that outlives the call.
const std::shared_ptr<PromisesOfferModel>& Offer()
{
    static const std::shared_ptr<PromisesOfferModel> none;
    return Core::GameData ? Core::GameData->PromisesOffer : none;
}

// The text the preference keeps; an absent or unreadable one reads as the smallest date.
DateTime StoredOfferDate()
{
    // The smallest date lies before any real offer date, so an offer counts as new when nothing
    // was stored.
    if (!Core::preferences) return DATE_TIME_MIN_VALUE;
    const auto parsed
        = platform::json::ParseDateTime(Core::preferences->Get(Preferences::PrefKey::LAST_PROMISES_OFFER_DATE));
    return parsed ? *parsed : DATE_TIME_MIN_VALUE;
}

} // namespace

void PromisesOfferController::Awake()
{
    auto& self = GetGameObject();
    if (promisePlateControllers.empty()) {
        for (int i = 0; i < Parts::PLATE_COUNT; ++i) {
            // A plate that is not found leaves no gap: if only plates 0 and 2 exist, they take
            // positions 0 and 1 in the list.
            if (auto plate = Part<PromisePlateController>(self, Parts::Plate(i)))
                promisePlateControllers.push_back(plate);
        }
    }
    if (!noPromisesObject) noPromisesObject = self.Find(Parts::NO_PROMISES);
    if (!promisesPushableButton) promisesPushableButton = Part<platform::gui::Button>(self, Parts::OPEN_BUTTON);
    if (!promisesPushingComponent) promisesPushingComponent = Part<PushingComponent>(self, Parts::PANEL);
    if (!nextPromisesOfferCounterDown) nextPromisesOfferCounterDown = Part<CounterDown>(self, Parts::COUNTDOWN);
    // The label sits on the same node as the countdown, hence the same path for both.
    if (nextPromisesOfferCounterDown && !nextPromisesOfferCounterDown->timer) {
        nextPromisesOfferCounterDown->timer = Part<platform::gui::Label>(self, Parts::COUNTDOWN);
    }
    if (newPromisesAlertObjects.empty()) {
        if (auto mark = self.Find(Parts::NEW_MARK)) newPromisesAlertObjects.push_back(mark);
    }
    if (promisesPushableButton) {
        promisesPushableButton->onClick.AddListener(this, [this] {
            if (promisesPushingComponent) promisesPushingComponent->ChangeFoldedState();
        });
    }
}

void PromisesOfferController::Start()
{
    if (Core::events) {
        // Subscribed before the first draw, so an offer that arrives from then on triggers its own
        // redraw.
        offerReceived
            = Core::events->Subscribe(EventSystems::Callback<&PromisesOfferController::OnOfferReceived>(this));
    }
    UpdatePromisesOffer();
    // Started here only: a later set does not restart it.
    if (nextPromisesOfferCounterDown && Offer()) {
        nextPromisesOfferCounterDown->ConfigureAndStart(Offer()->NextPlayersAtDate, nullptr);
    }
}

void PromisesOfferController::UpdatePromisesOffer()
{
    const auto& offer = Offer();
    // An offer without a player list, or with an empty one, is treated like no offer at all.
    const bool present = offer && offer->Players && !offer->Players->empty();
    for (const auto& plate : promisePlateControllers) {
        if (plate) plate->GetGameObject().SetActive(present);
    }
    if (present) {
        if (noPromisesObject) noPromisesObject->SetActive(false);
        if (promisesPushableButton) promisesPushableButton->SetInteractable(true);
        if (Core::events) {
            // Runs on each redraw with a set; the member holds one subscription, so the new one
            // takes the place of the last.
            promisePurchased
                = Core::events->Subscribe(EventSystems::Callback<&PromisesOfferController::OnPromisePurchased>(this));
        }
        // Copies the list but shares the players. `models` keeps the full set even when there are
        // fewer plates: with five players and three plates, the first three are shown.
        models = *offer->Players;
        const std::size_t shown = std::min(models.size(), promisePlateControllers.size());
        for (std::size_t i = 0; i < shown; ++i) {
            if (promisePlateControllers[i]) promisePlateControllers[i]->FillWithPlayerData(models[i]);
        }
    } else {
        if (promisesPushableButton) promisesPushableButton->SetInteractable(false);
        if (noPromisesObject) noPromisesObject->SetActive(true);
        // Folded only when open. The button is disabled above, so the user cannot unfold the empty
        // panel.
        if (promisesPushingComponent && !promisesPushingComponent->isFolded) promisesPushingComponent->Fold();
        promisePurchased.Reset();
    }
    // With 10:00 stored and an offer dated 12:00 the marks stay. Once 12:00 has been stored the
    // comparison fails and they go. `present` is tested first because `offer` may be null.
    if (!(present && StoredOfferDate() < offer->NextPlayersAtDate)) {
        RemoveNewOfferAlertUI();
    }
}

void PromisesOfferController::RemoveNewOfferAlertUI()
{
    const auto& offer = Offer();
    for (const auto& mark : newPromisesAlertObjects) {
        // Without an offer the marks are still hidden, but the stored date is left alone. The
        // write sits inside the loop, so a panel with no marks stores nothing.
        if (offer && Core::preferences) {
            Core::preferences->Set(Preferences::PrefKey::LAST_PROMISES_OFFER_DATE,
                platform::json::FormatDateTime(offer->NextPlayersAtDate));
        }
        if (mark) mark->SetActive(false);
    }
}
