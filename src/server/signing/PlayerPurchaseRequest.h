#pragma once

#include "core/api/IInteractorCallback.h"
#include "market/economy/EconomyBalancePurchaseProxy.h"
#include "platform/engine/LifeToken.h"

#include <memory>
#include <optional>

class PlayerModel;
class PlayersInteractor;

// The one road of every fixed-price signing: squad room first, balance second, then the purchase
// request, one at a time. The squad and the balances change only by the server's answer (the
// player receiver applies it). An answer that the player is no longer offered withdraws the offer
// from where it was shown and says so, before the listener hears the error.
class PlayerPurchaseRequest final : public IInteractorCallback {
public:
    static constexpr const char* NOT_AVAILABLE_KEY = "market_player_not_available";

    // The listener owns this request and outlives it.
    explicit PlayerPurchaseRequest(IInteractorCallback& listener);
    ~PlayerPurchaseRequest() override;

    // False when nothing was sent: a check refused (and told the user) or a purchase is on its way.
    bool Send(const std::shared_ptr<PlayerModel>& player, const EconomyBalancePurchaseProxy::Targets& prices);
    bool IsSending() const { return sending; }

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    static bool IsNotAvailable(const std::optional<ApiError>& error);
    // Takes the player out of the scouting list, the promises set, the daily offer and the
    // special offer, announcing each list that changed.
    static void WithdrawOffer(const PlayerModel& player);

private:
    IInteractorCallback& listener;
    std::unique_ptr<PlayersInteractor> interactor;
    std::shared_ptr<PlayerModel> player;
    bool sending = false;
    platform::engine::LifeToken life;
};
