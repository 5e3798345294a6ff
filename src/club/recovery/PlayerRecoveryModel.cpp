/*
 * Loads the recovery prices and finds the one for a given tap. The three getters differ only in
 * the list they pass to Tap, which alone holds the rule for taps outside the list.
 */
#include "club/recovery/PlayerRecoveryModel.h"

#include "platform/json/Reader.h"

#include <cstddef>

namespace {

using RecoverPrice = PlayerRecoveryModel::RecoverPrice;

// The entry is returned as a copy, so it outlives a later change to the lists.
std::optional<RecoverPrice> Tap(const std::vector<RecoverPrice>& prices, int tapIndex)
{
    if (prices.empty()) {
        return std::nullopt;
    }
    // Clamped before the step back to an index, so the lowest int cannot overflow.
    if (tapIndex <= 1) {
        return prices.front();
    }
    // The tap is at least 2 here, so the cast keeps its value. With three prices, tap 2 takes
    // index 1, while tap 5 gives index 4 and so takes the last.
    const auto index = static_cast<std::size_t>(tapIndex) - 1;
    return index < prices.size() ? prices[index] : prices.back();
}

} // namespace

void PlayerRecoveryModel::RecoverPrice::Read(platform::json::Reader& in, RecoverPrice& model)
{
    in.Read("price", model.price);
    in.Read("increment", model.increment);
}

std::optional<RecoverPrice> PlayerRecoveryModel::GetInjuriesRecoverPrice(int tapIndex) const
{
    return Tap(injuriesPrices, tapIndex);
}

std::optional<RecoverPrice> PlayerRecoveryModel::GetConditionRecoverPrice(int tapIndex) const
{
    return Tap(conditioPrices, tapIndex);
}

std::optional<RecoverPrice> PlayerRecoveryModel::GetMoralRecoverPrice(int tapIndex) const
{
    return Tap(moralPrices, tapIndex);
}

void PlayerRecoveryModel::Read(platform::json::Reader& in, PlayerRecoveryModel& model)
{
    // Position in the list is the tap number, so the order of entries matters.
    in.ReadList("recover_injuries", model.injuriesPrices, &RecoverPrice::Read);
    in.ReadList("recover_condition", model.conditioPrices, &RecoverPrice::Read);
    in.ReadList("recover_moral", model.moralPrices, &RecoverPrice::Read);
}
