#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <vector>

namespace platform::gui {
class Label;
}
class BaseEconomyItemController;
class ImageLoader;
class LoadingButton;
class PopupBehaviour;
class PurchaseReceiptModel;
class PurchaseReceiptReporter;

// The special offer: one real-money pack of several rewards, shown by the start-up queue. The
// store applies the rewards when the purchase completes; the popup reports the purchase to the
// server and closes once it has its answer.
class SpecialOfferPopupController : public platform::engine::Component {
public:
    SpecialOfferPopupController();
    ~SpecialOfferPopupController() override;

    platform::engine::Ref<platform::gui::Label> offerTitle;
    platform::engine::Ref<platform::gui::Label> offerDescription;
    platform::engine::Ref<ImageLoader> offerImageLoader;
    platform::engine::Ref<BaseEconomyItemController> hardCoinEconomyController;
    platform::engine::Ref<BaseEconomyItemController> softEconomyController;
    platform::engine::Ref<BaseEconomyItemController> injuryConsumibleEconomyController;
    platform::engine::Ref<BaseEconomyItemController> conditionConsumibleEconomyController;
    platform::engine::Ref<BaseEconomyItemController> moraleConsumibleEconomyController;
    platform::engine::Ref<platform::gui::Label> buyText;
    platform::engine::Ref<LoadingButton> buyButton;
    platform::engine::Ref<PopupBehaviour> popupBehaviour;

    // Bound to the buy button.
    void OnPurchaseClicked();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnPurchaseFinished(bool purchaseSuccessful, const std::vector<PurchaseReceiptModel>& receipts);
    void OnReportConfirmed(const PurchaseReceiptModel& receipt);
    void OnReportRefused();
    void CloseOnceReported();

    std::unique_ptr<PurchaseReceiptReporter> reporter;
};
