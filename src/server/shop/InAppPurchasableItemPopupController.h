#pragma once

#include "platform/engine/Ref.h"
#include "server/shop/BasePurchasableItemPopupController.h"

#include <vector>

class InAppPurchasableController;
namespace platform::engine {
class GameObject;
}

// The real-money packs of hard coins. Until the store has answered its start the popup says it
// is connecting, the packs cannot be bought and its close button still works; the prices come
// in as soon as the store answers.
class InAppPurchasableItemPopupController : public BasePurchasableItemPopupController {
public:
    std::vector<platform::engine::Ref<InAppPurchasableController>> controllers;
    platform::engine::Ref<platform::engine::GameObject> loadingObject;

    void ShowInAppPurchasableItems();

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowLoading(bool loading);

    std::size_t filled = 0;
    bool waitingForStore = false;
};
