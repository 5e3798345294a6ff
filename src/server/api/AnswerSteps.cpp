/*
 * Applies the parts of a server answer to the club's balances, analytics and achievements through
 * the Core locator. Each step does nothing when the object it needs is absent, and the balance
 * steps limit an amount before it reaches the team.
 */
#include "server/api/AnswerSteps.h"

#include "core/analytics/IAnalyticsManager.h"
#include "server/gamedata/GameData.h"
#include "server/social/ISocialNetwork.h"
#include "squad/models/TeamModel.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace AnswerSteps {

std::shared_ptr<TeamModel> Team()
{
    return Core::GameData ? Core::GameData->Team : nullptr;
}

float Amount(float value)
{
    // Infinity counts as 0 too, not only negative and not-a-number amounts.
    return std::isfinite(value) && value > 0 ? value : 0.0f;
}

void ChargeSoft(float cost)
{
    if (const auto team = Team()) {
        // A charge takes at most what is there: with a balance of 30 and a cost of 50 the team
        // receives -30.
        team->AddCash(-std::min(Amount(cost), std::max(team->SoftCoinsBalance, 0.0f)));
    }
}

void GainSoft(float gain)
{
    if (const auto team = Team()) {
        // A gain is cut to the room left below FLT_MAX.
        team->AddCash(std::min(Amount(gain), FLT_MAX - std::max(team->SoftCoinsBalance, 0.0f)));
    }
}

void ChargeHard(int cost)
{
    if (const auto team = Team()) {
        team->AddHardCoin(-std::min(std::max(cost, 0), std::max(team->HardCoinBalance(), 0)));
    }
}

void GainHard(int gain)
{
    if (const auto team = Team()) {
        // Raising a negative balance to 0 first matters here, because INT_MAX minus a negative
        // number would itself overflow.
        team->AddHardCoin(std::min(std::max(gain, 0), INT_MAX - std::max(team->HardCoinBalance(), 0)));
    }
}

void TrackSpend(Currency currency, float amount, const char* itemName)
{
    if (Core::analiticsManager) {
        Core::analiticsManager->TrackSpendVirtualCurrency(currency, amount, itemName);
    }
}

void TrackEarn(Currency currency, float amount, AnalyticsConstants::SaleType saleType)
{
    if (Core::analiticsManager) {
        Core::analiticsManager->TrackEarnVirtualCurrency(currency, amount, saleType);
    }
}

void Unlock(const std::string& achievement)
{
    if (Core::socialManager) {
        Core::socialManager->UnlockOneTimeAchievement(achievement);
    }
}

} // namespace AnswerSteps
