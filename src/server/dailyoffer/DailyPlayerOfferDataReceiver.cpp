/*
 * Reads the answer to the daily offer request and spreads it: the dates go to the schedule trigger
 * and the preferences, the offered player to the game data, and an event tells the views.
 * OnDataModelUpdate filters by request id and hands ApplyOffer to the reader as the step to run on
 * the model.
 */
#include "server/dailyoffer/DailyPlayerOfferDataReceiver.h"

#include "core/api/DeserializerPool.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/settings/Preferences.h"
#include "market/offers/DailyPlayerOfferModel.h"
#include "server/api/AnswerSteps.h"
#include "server/dailyoffer/DailyPlayerOfferInteractor.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamModel.h"

using namespace EventSystems::Scheduled;

void DailyPlayerOfferDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    if (static_cast<DailyPlayerOfferInteractor::RequestId>(requestId)
            != DailyPlayerOfferInteractor::RequestId::GET_DAILY_OFFER
        || !Core::DeserializerPool) {
        return;
    }
    AnswerSteps::Read(Core::DeserializerPool->DailyPlayerOfferDeserializer, data, &ApplyOffer);
}

void DailyPlayerOfferDataReceiver::ApplyOffer(std::shared_ptr<DailyPlayerOfferModel> offer)
{
    // Done before the event is raised, so listeners receive the offer already marked.
    if (offer && Core::GameData && Core::GameData->Team) {
        DailyPlayerOfferModel::MarkOpponent(*offer, Core::GameData->Team->Id);
    }
    if (offer && offer->NextOfferAtDate) {
        const auto& trigger
            = Core::scheduleTriggerPool ? Core::scheduleTriggerPool->DailyPlayerOfferScheduleTrigger : nullptr;
        if (trigger) {
            if (offer->OfferFinishesAtDate) {
                trigger->ScheduleEvent(std::make_shared<DailyPlayerOfferExpired>(), *offer->OfferFinishesAtDate);
            }
            trigger->ScheduleEvent(std::make_shared<NextDailyPlayerOfferTimeFinished>(), *offer->NextOfferAtDate);
        }
        if (Core::GameData) {
            // Also assigned when there is no offered player, which clears the previous one; the
            // trigger's expiry handler reads this to decide whether to refetch.
            Core::GameData->DailyPlayerOffer = offer->OfferedPlayer;
        }
        if (Core::preferences) {
            Core::preferences->SetDateTime(
                Preferences::PrefKey::NEXT_DAILY_PLAYER_OFFER_AT_DATE, *offer->NextOfferAtDate);
        }
    }
    // Raised last, so listeners find the game data updated, and for a null offer too, so the tab
    // can end its loading.
    AnswerSteps::Raise(EventSystems::DataReceived::DailyPlayerOfferDataReceived{offer});
}
