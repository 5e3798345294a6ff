/*
 * Turns sponsor answers into changes of the game data, the balances and the analytics. The request
 * id picks a deserializer call and the function that applies its result: StoreList for the whole
 * list, ApplySign or ApplyRelease for one sponsor. Those two first refresh the listed sponsor,
 * then move a balance, and only then raise the update event, so that listeners find the new state.
 */
#include "server/sponsors/SponsorsDataReceiver.h"

#include "club/sponsors/SponsorModel.h"
#include "club/sponsors/SponsorsOffer.h"
#include "core/api/DeserializerPool.h"
#include "core/events/DataReceivedEvents.h"
#include "server/api/AnswerSteps.h"
#include "server/gamedata/GameData.h"
#include "server/sponsors/SponsorInteractor.h"

#include <algorithm>
#include <vector>

namespace {

using Id = SponsorInteractor::RequestId;
using AnswerSteps::Currency;
using SponsorList = std::vector<std::shared_ptr<SponsorModel>>;

void UpdateListed(const SponsorModel& sponsor)
{
    if (Core::GameData && Core::GameData->SponsorsOffer) {
        Core::GameData->SponsorsOffer->UpdateSponsor(sponsor);
    }
}

// A missing offer is created first, even when the list is null. A null list clears the stored
// sponsors and raises no event, while an empty list is stored and announced like any other.
void StoreList(std::shared_ptr<SponsorList> sponsors)
{
    if (!Core::GameData) {
        return;
    }
    auto& offer = Core::GameData->SponsorsOffer;
    if (!offer) {
        offer = std::make_shared<SponsorsOffer>();
    }
    if (!sponsors) {
        offer->Sponsors.reset();
        return;
    }
    offer->Sponsors = *sponsors;
    AnswerSteps::Raise(EventSystems::DataReceived::SponsorsDataReceived{*sponsors});
}

} // namespace

void SponsorsDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    // Without the pool no answer can be read, so it is dropped; an id outside the three cases
    // changes nothing either.
    const auto& pool = Core::DeserializerPool;
    if (!pool) {
        return;
    }
    switch (static_cast<Id>(requestId)) {
    case Id::GET_SPONSORS:
        AnswerSteps::ReadList(pool->SponsorDeserializer, data, &StoreList);
        return;
    case Id::SIGN_SPONSOR:
        AnswerSteps::Read(pool->SponsorDeserializer, data, &ApplySign);
        return;
    case Id::RELEASE_SPONSOR:
        AnswerSteps::Read(pool->SponsorDeserializer, data, &ApplyRelease);
        return;
    }
}

void SponsorsDataReceiver::ApplySign(const std::shared_ptr<SponsorModel>& sponsor)
{
    if (!sponsor) {
        return;
    }
    UpdateListed(*sponsor);
    // A sponsor pays its signing reward in one currency only, hard or soft coins.
    if (sponsor->IsHardCoinSponsor()) {
        AnswerSteps::GainHard(sponsor->HardCoinAtSignReward);
        // The tracked amount is held at zero or above: a reward of 50 is tracked as 50, one of -5
        // as 0. GainHard still receives the raw value.
        AnswerSteps::TrackEarn(Currency::COIN, static_cast<float>(std::max(sponsor->HardCoinAtSignReward, 0)),
            AnalyticsConstants::SaleType::COINS);
    } else {
        AnswerSteps::GainSoft(sponsor->SoftCoinAtSign);
        AnswerSteps::TrackEarn(
            Currency::BILL, AnswerSteps::Amount(sponsor->SoftCoinAtSign), AnalyticsConstants::SaleType::COINS);
    }
    AnswerSteps::Raise(EventSystems::DataReceived::SponsorsUpdateDataReceived{sponsor});
}

void SponsorsDataReceiver::ApplyRelease(const std::shared_ptr<SponsorModel>& sponsor)
{
    if (!sponsor) {
        return;
    }
    UpdateListed(*sponsor);
    // A price of 30 is passed on as a charge of 30 and tracked as a spend of 30; a negative price
    // is tracked as 0.
    AnswerSteps::ChargeHard(sponsor->ReleasePriceHardCoins);
    AnswerSteps::Raise(EventSystems::DataReceived::SponsorsUpdateDataReceived{sponsor});
    AnswerSteps::TrackSpend(
        Currency::COIN, static_cast<float>(std::max(sponsor->ReleasePriceHardCoins, 0)), "release_sponsor");
}
