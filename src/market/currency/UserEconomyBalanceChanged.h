#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

enum class EconomyItem : int;
class CurrencyTopBarItemController;

namespace EventSystems {
struct DailyRewardTopBarPreProcessing;
}

// The top bar's five counters bound to the balances of the user's club record.
class UserEconomyBalanceChanged : public platform::engine::Component {
public:
    platform::engine::Ref<CurrencyTopBarItemController> hardCoinBalanceController;
    platform::engine::Ref<CurrencyTopBarItemController> softCointBalanceController;
    platform::engine::Ref<CurrencyTopBarItemController> conditionBalanceController;
    platform::engine::Ref<CurrencyTopBarItemController> moraleBalanceController;
    platform::engine::Ref<CurrencyTopBarItemController> injuriesBalanceController;

    // Found among its children in the order above when empty.
    void SetCurrentBalance(bool withoutAnimation);
    // The counter of a currency; empty for a kind outside the five.
    platform::engine::Ref<CurrencyTopBarItemController> CounterOf(EconomyItem item);

protected:
    void Awake() override;
    void Start() override;

private:
    void FindCounters();
    void OnDailyRewardTopBarPreProcessing(const EventSystems::DailyRewardTopBarPreProcessing& event);

    EventSystems::Subscription balanceUpdated;
    EventSystems::Subscription afterMatchUpdate;
    EventSystems::Subscription gameDataReceived;
    EventSystems::Subscription dailyRewardPreProcessing;
};
