/*
 * Keeps the five top-bar counters in step with the balances of the club record. Start subscribes
 * to the balance, after-match, download and daily-reward events, then fills the counters once. A
 * refresh goes through SetCurrentBalance, which reads the record with RecordBalance and finds its
 * target with CounterOf; the daily-reward handler uses the same two but shows the record less the
 * reward. No balance is stored here, so a later refresh replaces what a counter showed.
 */
#include "market/currency/UserEconomyBalanceChanged.h"

#include "core/economy/EconomyItem.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/EventCallback.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "market/currency/CurrencyTopBarItemController.h"
#include "market/dailyrewards/DailyRewardModel.h"
#include "platform/engine/GameObject.h"
#include "squad/models/TeamModel.h"

#include <map>

void UserEconomyBalanceChanged::Awake()
{
    FindCounters();
}

void UserEconomyBalanceChanged::FindCounters()
{
    // Unset counters are its children's, in top-bar order.
    const auto counters = GetGameObject().GetComponentsInChildren<CurrencyTopBarItemController>(true);
    // Position i here pairs with child counter i, so this order must match the children's. A field
    // already set keeps its counter but still uses up its position: with only the first set, the
    // second takes counters[1]. With fewer than five children the remaining fields stay as they
    // are.
    platform::engine::Ref<CurrencyTopBarItemController>* fields[] = {&hardCoinBalanceController,
        &softCointBalanceController, &conditionBalanceController, &moraleBalanceController, &injuriesBalanceController};
    for (std::size_t i = 0; i < std::size(fields) && i < counters.size(); ++i) {
        if (!*fields[i]) *fields[i] = counters[i];
    }
}

void UserEconomyBalanceChanged::Start()
{
    using namespace EventSystems;
    // Of the subscriptions that refresh from the record, this one animates the change.
    balanceUpdated = Core::events->Subscribe(
        EventCallback<TeamEconomyBalanceUpdated>::Calling([this] { SetCurrentBalance(false); }, this));
    afterMatchUpdate = Core::events->Subscribe(
        EventCallback<DataReceived::AfterMatchUpdateDataRecieved>::Calling([this] { SetCurrentBalance(true); }, this));
    // A new download brings a new record, which is shown as it stands.
    gameDataReceived = Core::events->Subscribe(
        EventCallback<DataReceived::GameDataReceived>::Calling([this] { SetCurrentBalance(true); }, this));
    dailyRewardPreProcessing
        = Core::events->Subscribe(Callback<&UserEconomyBalanceChanged::OnDailyRewardTopBarPreProcessing>(this));
    // Shows a record that was loaded before these subscriptions existed.
    SetCurrentBalance(true);
}

platform::engine::Ref<CurrencyTopBarItemController> UserEconomyBalanceChanged::CounterOf(EconomyItem item)
{
    // Searched again on each call, so a lookup made before Awake can still find its counter.
    FindCounters();
    switch (item) {
    case EconomyItem::HARD_COIN:
        return hardCoinBalanceController;
    case EconomyItem::SOFT_COIN:
        return softCointBalanceController;
    case EconomyItem::CONSUMIBLE_CONDITION:
        return conditionBalanceController;
    case EconomyItem::CONSUMIBLE_MORALE:
        return moraleBalanceController;
    case EconomyItem::CONSUMIBLE_INJURY:
        return injuriesBalanceController;
    }
    return {};
}

namespace {

constexpr EconomyItem TOP_BAR_ORDER[] = {EconomyItem::HARD_COIN, EconomyItem::SOFT_COIN,
    EconomyItem::CONSUMIBLE_CONDITION, EconomyItem::CONSUMIBLE_MORALE, EconomyItem::CONSUMIBLE_INJURY};

float RecordBalance(const TeamModel& team, EconomyItem item)
{
    switch (item) {
    case EconomyItem::HARD_COIN:
        return static_cast<float>(team.HardCoinBalance());
    case EconomyItem::SOFT_COIN:
        return team.SoftCoinsBalance;
    case EconomyItem::CONSUMIBLE_CONDITION:
        return static_cast<float>(team.ConditionConsumibleBalance);
    case EconomyItem::CONSUMIBLE_MORALE:
        return static_cast<float>(team.MoralConsumibleBalance);
    case EconomyItem::CONSUMIBLE_INJURY:
        return static_cast<float>(team.InjuryConsumibleBalance);
    }
    return 0;
}

// The result shares ownership, so the record stays alive while a caller works through it; null
// without a store or a team.
std::shared_ptr<TeamModel> Team()
{
    const IGameDataView* store = Core::GameDataView();
    return store ? store->GetTeam() : nullptr;
}

} // namespace

void UserEconomyBalanceChanged::SetCurrentBalance(bool withoutAnimation)
{
    const auto team = Team();
    if (!team) return;
    for (const EconomyItem item : TOP_BAR_ORDER) {
        const auto counter = CounterOf(item);
        if (!counter) continue;
        if (withoutAnimation)
            counter->SetBalance(RecordBalance(*team, item));
        else
            counter->SetBalanceAnimatedIncremental(RecordBalance(*team, item), true);
    }
}

void UserEconomyBalanceChanged::OnDailyRewardTopBarPreProcessing(
    const EventSystems::DailyRewardTopBarPreProcessing& event)
{
    if (!event.rewardToSubstract) return;
    const DailyRewardModel& reward = *event.rewardToSubstract;
    // One sum per kind, so the same kind twice is taken off once.
    std::map<EconomyItem, float> taken;
    // Both amounts are joined before a counter is set, because each SetBalance starts again from
    // the record. With 100 on record and rewards of 5 and 3 of one kind, the sum 8 gives 92; two
    // separate calls would end at 97.
    taken[reward.KnownReward] += reward.KnownRewardAmmount;
    taken[reward.RandomReward] += reward.RandomRewardAmmount;
    const auto team = Team();
    if (!team) return;
    for (const auto& [item, amount] : taken) {
        if (const auto counter = CounterOf(item)) counter->SetBalance(RecordBalance(*team, item) - amount);
    }
}
