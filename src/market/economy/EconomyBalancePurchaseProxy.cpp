/*
 * Checks a list of prices against the club record, one target at a time, and stops at the first
 * that cannot be paid after opening its prompt. Coin prices are measured against the balance less
 * the committed bids, consumables against the plain balance.
 */
#include "market/economy/EconomyBalancePurchaseProxy.h"

#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "market/economy/CompromisedEconomyModel.h"
#include "squad/models/TeamModel.h"

#include <optional>

bool EconomyBalancePurchaseProxy::HasEnoughBalance(const Targets& targets)
{
    const IGameDataView* store = Core::GameDataView();
    const TeamModel* team = store && store->GetTeam() ? store->GetTeam().get() : nullptr;
    // Stays false for an empty target list, which therefore answers false without a prompt.
    bool answer = false;
    std::optional<CompromisedEconomyModel> compromised;
    // Sums the bids at the first coin target and reuses the result. The store is dereferenced
    // unchecked, so call this only after the team test, as a team implies a store.
    const auto committed = [&]() -> const CompromisedEconomyModel& {
        if (!compromised) {
            compromised = CompromisedEconomyModel::InAuctions(store->GetCurrentFocusedAuctions().get());
        }
        return *compromised;
    };
    for (const auto& [item, amount] : targets) {
        bool enough = false;
        switch (item) {
        case EconomyItem::HARD_COIN:
            // An exact match is enough: with 10 coins and 4 committed, a price of 6 passes and 7
            // fails.
            enough = team && amount <= static_cast<float>(team->HardCoinBalance() - committed().HardCoins);
            break;
        case EconomyItem::SOFT_COIN:
            enough = team && team->SoftCoinsBalance - committed().SoftCoins >= amount;
            break;
        case EconomyItem::CONSUMIBLE_INJURY:
            enough = team && amount <= static_cast<float>(team->InjuryConsumibleBalance);
            break;
        case EconomyItem::CONSUMIBLE_MORALE:
            enough = team && amount <= static_cast<float>(team->MoralConsumibleBalance);
            break;
        case EconomyItem::CONSUMIBLE_CONDITION:
            enough = team && amount <= static_cast<float>(team->ConditionConsumibleBalance);
            break;
        }
        if (!enough) {
            if (item == EconomyItem::HARD_COIN) {
                ShowHardCoinConfirmation();
            } else {
                ShowConsumibleConfirmation(item);
            }
            return false;
        }
        answer = true;
    }
    return answer;
}
