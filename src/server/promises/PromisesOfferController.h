#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <vector>

namespace EventSystems::DataReceived {
struct PromisesOfferDataReceived;
struct PromisePurchased;
} // namespace EventSystems::DataReceived
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
}
class CounterDown;
class PlayerModel;
class PromisePlateController;
class PushingComponent;

// The fold-out panel of promise players: one plate per player of the set, the countdown to the
// next set, and the marks of a set not yet seen. Without a set the panel folds and stays shut.
class PromisesOfferController : public platform::engine::Component {
public:
    std::vector<platform::engine::Ref<PromisePlateController>> promisePlateControllers;
    platform::engine::Ref<platform::engine::GameObject> noPromisesObject;
    platform::engine::Ref<platform::gui::Button> promisesPushableButton;
    platform::engine::Ref<PushingComponent> promisesPushingComponent;
    platform::engine::Ref<CounterDown> nextPromisesOfferCounterDown;
    std::vector<platform::engine::Ref<platform::engine::GameObject>> newPromisesAlertObjects;

    void RemoveNewOfferAlertUI();
    void UpdatePromisesOffer();

    const std::vector<std::shared_ptr<PlayerModel>>& Models() const { return models; }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnOfferReceived(const EventSystems::DataReceived::PromisesOfferDataReceived&) { UpdatePromisesOffer(); }
    void OnPromisePurchased(const EventSystems::DataReceived::PromisePurchased&) { UpdatePromisesOffer(); }

    std::vector<std::shared_ptr<PlayerModel>> models;
    EventSystems::Subscription offerReceived;
    EventSystems::Subscription promisePurchased;
};
