/*
 * Applies the server's answers about shop purchases to the local balances, records them for
 * analytics and announces the result. OnDataModelUpdate picks the handler by request id, while
 * both kinds of answer share one deserializer. Each handler changes balances before it raises the
 * event, so listeners that read them see the new amounts. Without a deserializer nothing is
 * applied or announced.
 */
#include "server/shop/ShopDataReceiver.h"

#include "core/api/DeserializerPool.h"
#include "core/events/DataReceivedEvents.h"
#include "market/shop/ConsumiblePurchaseResultModel.h"
#include "server/api/AnswerSteps.h"
#include "server/shop/ShopInteractor.h"
#include "squad/models/TeamModel.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

using Id = ShopInteractor::RequestId;
using SaleType = AnalyticsConstants::SaleType;

// Whole-number balances take the amount cut toward zero; an amount beyond an int is the largest.
int Whole(float amount)
{
    const float value = AnswerSteps::Amount(amount);
    // As a float INT_MAX rounds up to 2147483648, so the test must include equality: that value
    // would overflow the cast. Below it, 3.9 becomes 3.
    return value >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(std::trunc(value));
}

// A consumable gain that cannot overflow the balance it joins.
int Room(int balance, int gain)
{
    // The subtraction runs only for a positive balance, where it cannot overflow. With a balance
    // of 2147483640 and a gain of 10, 7 is returned and the sum lands exactly on INT_MAX.
    return balance > 0 && gain > INT_MAX - balance ? INT_MAX - balance : gain;
}

void Gain(EconomyItem item, float quantity)
{
    const auto team = AnswerSteps::Team();
    if (!team) {
        return;
    }
    switch (item) {
    case EconomyItem::SOFT_COIN:
        AnswerSteps::GainSoft(quantity);
        return;
    case EconomyItem::CONSUMIBLE_INJURY:
        team->AddInjuryBalance(Room(team->InjuryConsumibleBalance, Whole(quantity)));
        return;
    case EconomyItem::CONSUMIBLE_MORALE:
        team->AddMoraleBalance(Room(team->MoralConsumibleBalance, Whole(quantity)));
        return;
    case EconomyItem::CONSUMIBLE_CONDITION:
        team->AddConditionBalance(Room(team->ConditionConsumibleBalance, Whole(quantity)));
        return;
    // Hard coins are not credited on this path; ApplyStorePurchase adds them through GainHard.
    case EconomyItem::HARD_COIN:
        return;
    }
}

void Announce(const std::shared_ptr<ConsumiblePurchaseResultModel>& result)
{
    AnswerSteps::Raise(EventSystems::DataReceived::ConsumiblePurchaseDataReceived{result});
}

} // namespace

void ShopDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    const auto reader = Core::DeserializerPool ? Core::DeserializerPool->ConsumiblePurchaseResultDeserializer : nullptr;
    if (!reader) {
        return;
    }
    // An answer that cannot be read is announced as none, so that the screens can say so.
    switch (static_cast<Id>(requestId)) {
    case Id::PURCHASE_ITEM_WITH_HARD_COIN:
        reader->Deserialize(data, [](auto result) { ApplyHardCoinPurchase(AnswerSteps::Shared(result)); });
        return;
    case Id::VALIDATE_PURCHASE_RECEIPT:
        reader->Deserialize(data, [](auto result) { ApplyStorePurchase(AnswerSteps::Shared(result)); });
        return;
    }
}

void ShopDataReceiver::ApplyHardCoinPurchase(const std::shared_ptr<ConsumiblePurchaseResultModel>& result)
{
    if (result) {
        Gain(result->EconomyItem, result->Quantity);
        const auto currency = AnalyticsConstants::EconomyItemToCurrencyName(result->EconomyItem);
        // The cost tells how the item was obtained: a nonzero one is charged and tracked as
        // spending beside the gain, while zero is tracked as earned through an ad.
        if (result->HardCoinCost != 0) {
            AnswerSteps::TrackEarn(currency, result->Quantity, SaleType::COINS);
            AnswerSteps::ChargeHard(Whole(result->HardCoinCost));
            // The spending is labelled after what was bought, the currency's name followed by
            // "_purchase".
            const std::string item = std::string(AnalyticsConstants::Name(currency)) + "_purchase";
            AnswerSteps::TrackSpend(AnswerSteps::Currency::COIN, result->HardCoinCost, item.c_str());
        } else {
            AnswerSteps::TrackEarn(currency, result->Quantity, SaleType::AD);
        }
    }
    Announce(result);
}

void ShopDataReceiver::ApplyStorePurchase(const std::shared_ptr<ConsumiblePurchaseResultModel>& result)
{
    if (result) {
        if (result->EconomyItem == EconomyItem::HARD_COIN) {
            // The balance takes the whole-number amount, while the tracking below receives the
            // quantity uncut.
            AnswerSteps::GainHard(Whole(result->Quantity));
        }
        AnswerSteps::TrackEarn(
            AnalyticsConstants::EconomyItemToCurrencyName(result->EconomyItem), result->Quantity, SaleType::IAP);
    }
    Announce(result);
}
