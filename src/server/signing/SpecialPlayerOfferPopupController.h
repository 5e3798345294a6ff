#pragma once

#include "core/api/IInteractorCallback.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "server/signing/PlayerPurchaseRequest.h"

namespace platform::gui {
class Label;
}
class FetchLoadingAndDismiss;
class ImageLoader;
class PopupBehaviour;
class TextLocalizator;

// The special player offer: one player for hard coins, shown once per load by the start-up queue.
// A failed purchase leaves the popup open; a player no longer offered closes it.
class SpecialPlayerOfferPopupController : public platform::engine::Component, public IInteractorCallback {
public:
    platform::engine::Ref<platform::gui::Label> offerTitle;
    platform::engine::Ref<platform::gui::Label> offerDescription;
    platform::engine::Ref<ImageLoader> offerImageLoader;
    platform::engine::Ref<TextLocalizator> hardCoinEconomyLocalizator;
    platform::engine::Ref<FetchLoadingAndDismiss> fetchLoadingAndDismiss;
    platform::engine::Ref<PopupBehaviour> popupBehaviour;

    // Bound to the buy button.
    void OnPurchaseClicked();

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    bool IsPurchasing() const { return purchase.IsSending(); }

protected:
    void Awake() override;
    void Start() override;

private:
    PlayerPurchaseRequest purchase{*this};
};
