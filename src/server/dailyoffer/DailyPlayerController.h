/*
 * Declares the component that keeps the tab's state between request and display: references to its
 * parts, the last offer and a flag telling whether an answer has come. Control enters through the
 * life cycle hooks, the request's callback and three event handlers, and leaves through the
 * private Show methods. The part references are public so that they can be assigned from outside;
 * Awake fills the empty ones.
 */
#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/LifeToken.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace EventSystems::DataReceived {
struct DailyPlayerOfferDataReceived;
struct PlayerPurchased;
} // namespace EventSystems::DataReceived
namespace EventSystems::Scheduled {
struct DailyPlayerOfferExpired;
}
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Label;
}
class BasePlayerController;
class BasePlayerPurchaseConfirmationController;
class CounterDown;
class DailyPlayerOfferInteractor;
class DailyPlayerOfferModel;
class FetchLoadingAndDismiss;
class PlayerModel;

// The daily offer tab: the user's player, the one set against him and the offered player with
// its purchase; or the countdown to the next offer, the no-offer view, or the error.
class DailyPlayerController : public platform::engine::Component, public IInteractorCallback {
public:
    // Constructor and destructor are defined in the source file because destroying the unique_ptr
    // below needs the complete interactor type, which is only declared here.
    DailyPlayerController();
    ~DailyPlayerController() override;

    platform::engine::Ref<platform::engine::GameObject> contentObject;
    platform::engine::Ref<BasePlayerController> localPlayerController;
    platform::engine::Ref<BasePlayerController> opponentPlayerController;
    // Holds offeredPlayerPurchase, which it fills with its player.
    platform::engine::Ref<BasePlayerController> offeredPlayerController;
    platform::engine::Ref<BasePlayerPurchaseConfirmationController> offeredPlayerPurchase;
    platform::engine::Ref<platform::gui::Label> playerOfferText;
    platform::engine::Ref<CounterDown> countDown;
    platform::engine::Ref<platform::engine::GameObject> nextPlayerContent;
    platform::engine::Ref<platform::engine::GameObject> noOfferContent;
    platform::engine::Ref<platform::engine::GameObject> errorMessage;
    // Lies inside the offer view and is switched separately from the four main views.
    platform::engine::Ref<platform::engine::GameObject> vsImage;
    platform::engine::Ref<FetchLoadingAndDismiss> fetchLoadingAndDismissAnimation;

    void ShowNextOfferCountdown();

    // Empty because the offer itself arrives through OnDataReceived.
    void OnSuccess() override {}
    void OnError(std::optional<ApiError> error) override;

    // True after any announced answer, even one without a usable offer; false again once a fetch
    // starts or the countdown ends.
    bool DataFetched() const { return dataFetched; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Fetch();
    // The model may be null, which leads to the no-offer view.
    void ConfigureView(std::shared_ptr<DailyPlayerOfferModel> model);
    bool CheckValidOffer(const DailyPlayerOfferModel* model) const;
    void ShowOffer();
    void ShowNoOffer();
    void ShowOnly(const platform::engine::Ref<platform::engine::GameObject>& shown);
    void OnDataReceived(const EventSystems::DataReceived::DailyPlayerOfferDataReceived& received);
    void OnExpired(const EventSystems::Scheduled::DailyPlayerOfferExpired&);
    void OnPurchased(const EventSystems::DataReceived::PlayerPurchased& purchased);

    std::unique_ptr<DailyPlayerOfferInteractor> dailyPlayerOfferInteractor;
    // The last announced offer, null before the first. It is kept during a refetch and after an
    // error, so OnPurchased can still compare against it.
    std::shared_ptr<DailyPlayerOfferModel> dailyPlayerOfferModel;
    bool dataFetched = false;
    EventSystems::Subscription subscriptions;
    // Declared last and therefore destroyed first, before the subscriptions and the interactor.
    platform::engine::LifeToken life;
};
