#pragma once

#include "core/api/IInteractorCallback.h"
#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/LifeToken.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace EventSystems::Market {
struct ScoutingDataReceived;
}
namespace platform::engine {
class GameObject;
}
class ConfirmationComponent;
class CounterDown;
class FetchLoadingAndDismiss;
class MarketInteractor;
class TableView;
class TextLocalizator;

// The scouting tab: asks for the list the first time it is shown, then follows every list that
// arrives; the speed-up buys a new list at once for hard coins.
class ScoutingController : public platform::engine::Component, public IInteractorCallback {
public:
    ScoutingController();
    ~ScoutingController() override;

    platform::engine::Ref<TableView> scoutedPlayersTableView;
    platform::engine::Ref<TextLocalizator> speedUpPrice;
    platform::engine::Ref<ConfirmationComponent> speedUpConfirmation;
    platform::engine::Ref<platform::engine::GameObject> errorText;
    platform::engine::Ref<CounterDown> remainingTimeForBidCountdown;
    platform::engine::Ref<platform::engine::GameObject> countDownObject;
    platform::engine::Ref<platform::engine::GameObject> speedUpButton;
    platform::engine::Ref<FetchLoadingAndDismiss> fetchLoadingAndDismissAnimation;

    // Bound to the accept button of the speed-up confirmation.
    void SpeedUpScout();

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    bool DataFetched() const { return dataFetched; }
    bool WaitingForSpeedUp() const { return waitingForSpeedUp; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Fetch();
    void OnScoutingDataReceived(const EventSystems::Market::ScoutingDataReceived&);
    void ShowList(bool shown);

    std::unique_ptr<MarketInteractor> marketInteractor;
    bool dataFetched = false;
    bool waitingForSpeedUp = false;
    EventSystems::Subscription scoutingReceived;
    platform::engine::LifeToken life;
};
