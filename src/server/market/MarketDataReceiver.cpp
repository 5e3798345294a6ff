/*
 * Turns the market's answers into game state. OnDataModelUpdate picks a deserializer by request
 * id, and the matching Apply method stores the result in Core::GameData and raises an event, in
 * that order, so that listeners find the new state. Without GameData an answer is dropped
 * unannounced. Both scouting paths end in ScheduleScoutingRefresh, which works from whatever list
 * is stored by then.
 */
#include "server/market/MarketDataReceiver.h"

#include "core/api/DeserializerPool.h"
#include "core/api/IDeserializer.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/locator/Core.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/time/DateUtils.h"
#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/AuctionRoomModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "market/scouting/ScoutingModel.h"
#include "market/scouting/ScoutingSpeedUpResultModel.h"
#include "server/api/AnswerSteps.h"
#include "server/gamedata/GameData.h"
#include "server/market/MarketInteractor.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>
#include <chrono>

namespace {

using Id = MarketInteractor::RequestId;

// Raised for an absent room too, so a listener has to check CurrentAuctionRoom for null.
void RaiseAuctionDataReceived()
{
    if (Core::events) {
        Core::events->Trigger(EventSystems::Market::AuctionDataReceived{});
    }
}

// The callback keeps its own copy of apply, since it can run after this function has returned.
template <class Apply>
void ReadRoom(const std::string& data, Apply apply)
{
    const auto& reader = Core::DeserializerPool ? Core::DeserializerPool->AuctionRoomDeserializer : nullptr;
    if (!reader) {
        return;
    }
    reader->Deserialize(data, [apply](IDeserializer<AuctionRoomModel>::Result result) {
        // A mapping failure (an empty text too) stores the absence; other failures change nothing.
        if (result.status == platform::json::ParseStatus::PARSE_ERROR) {
            return;
        }
        // The model is moved into shared ownership. With no model, apply receives null, which
        // clears the current room.
        apply(result.model ? std::make_shared<AuctionRoomModel>(std::move(*result.model)) : nullptr);
    });
}

} // namespace

void MarketDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    // Ids without a case, such as BID_FOR_PLAYER, change nothing here: PlaceBid has already put
    // the bid into the local model.
    switch (static_cast<Id>(requestId)) {
    case Id::GET_AUCTION:
        ReadRoom(data, &ApplyRoom);
        return;
    case Id::GET_TUTORIAL_AUCTION:
        ReadRoom(data, &ApplyTutorialRoom);
        return;
    case Id::GET_SCOUTED_PLAYERS:
        if (Core::DeserializerPool) {
            AnswerSteps::Read(Core::DeserializerPool->ScoutingDeserializer, data, &ApplyScouting);
        }
        return;
    case Id::SPEED_UP_SCOUTING:
        if (Core::DeserializerPool) {
            AnswerSteps::Read(Core::DeserializerPool->ScoutingSpeedUpResultDeserializer, data, &ApplyScoutingSpeedUp);
        }
        return;
    default:
        return;
    }
}

void MarketDataReceiver::ApplyRoom(std::shared_ptr<AuctionRoomModel> room)
{
    if (!Core::GameData) {
        return;
    }
    // Stored before the sorting below, which edits the same object, so GameData sees the shortened
    // list as well.
    Core::GameData->CurrentAuctionRoom = room;
    if (room && Core::preferences) {
        // Splits the room by the stored player ids. With A, B and C stored and A and D in the
        // room, A moves to the focused auctions, D stays in the room, and the stored list becomes
        // just A.
        const auto stored = Core::preferences->GetList(Preferences::PrefKey::AUCTION_PLAYERS_BIDDED);
        if (!stored.empty()) {
            // A reference into GameData, so a map created here is stored there at once.
            auto& focused = Core::GameData->CurrentFocusedAuctions;
            if (!focused) {
                focused = std::make_shared<std::map<std::string, GameData::AuctionRef>>();
            }
            // An auction without a player never matches and therefore stays in the room.
            const auto bidded = [&stored](const GameData::AuctionRef& auction) {
                return auction && auction->Player
                    && std::find(stored.begin(), stored.end(), auction->Player->Id) != stored.end();
            };
            std::vector<std::string> found;
            for (const auto& auction : room->Auctions) {
                if (!bidded(auction)) {
                    continue;
                }
                // The second value is true only when the id was new, so an auction that is already
                // focused is not replaced and no second listener is started.
                if (focused->try_emplace(auction->Player->Id, auction).second) {
                    auction->StartListeningRealtimeChanges();
                }
                found.push_back(auction->Player->Id);
            }
            if (!found.empty()) {
                // Erasing waits until the loop is over, because removing elements inside it would
                // invalidate its iterators.
                std::erase_if(room->Auctions, bidded);
            }
            // Written even when nothing was found, which forgets bids on players who are no longer
            // in the room. A null room never gets here and leaves the list as it was.
            Core::preferences->SetList(Preferences::PrefKey::AUCTION_PLAYERS_BIDDED, found);
        }
    }
    RaiseAuctionDataReceived();
}

void MarketDataReceiver::ApplyTutorialRoom(std::shared_ptr<AuctionRoomModel> room)
{
    if (!Core::GameData) {
        return;
    }
    Core::GameData->CurrentAuctionRoom = room;
    if (room && Core::dateUtils) {
        // Each load gives the tutorial room a fresh 179 seconds of server time, replacing any end
        // date in the text. Its auctions get the same end, so they close together with the room.
        room->EndDate = Core::dateUtils->GetServerNowTime() + std::chrono::minutes(2) + std::chrono::seconds(59);
        for (const auto& auction : room->Auctions) {
            auction->EndDate = room->EndDate;
        }
        // Only the first auction gets a rival bid, placed under a made-up team id. It offers one
        // hard coin and the player's base price plus one configured increase, or plus 0 without a
        // configuration.
        if (!room->Auctions.empty() && room->Auctions.front()->Player) {
            const auto& first = room->Auctions.front();
            auto bid = std::make_shared<AuctionBidModel>();
            bid->TeamId = "fake_user_id";
            bid->Username = "T. Lindqvist";
            bid->HardCoins = 1;
            bid->SoftCoins = Core::configuration ? Core::configuration->GetAuctionBidSoftCoinIncrease() : 0.0f;
            bid->BaseSoftCoinsForPlayer = first->Player->SoftCoinPrice;
            first->AddTutorialFakeBid(bid);
        }
    }
    RaiseAuctionDataReceived();
}

void MarketDataReceiver::ApplyScouting(std::shared_ptr<ScoutingModel> scouting)
{
    if (!Core::GameData) {
        return;
    }
    Core::GameData->CurrentScouting = std::move(scouting);
    AnswerSteps::Raise(EventSystems::Market::ScoutingDataReceived{});
    // Does nothing if the list just stored is null, so an earlier schedule stays in place.
    ScheduleScoutingRefresh();
}

void MarketDataReceiver::ApplyScoutingSpeedUp(std::shared_ptr<ScoutingSpeedUpResultModel> result)
{
    if (!Core::GameData) {
        return;
    }
    // Unlike ApplyScouting, a null result keeps the present list: nothing is charged, replaced or
    // announced, and only the refresh below is scheduled again.
    if (result) {
        // A negative cost counts as 0, so -5 from the server cannot turn the charge into a credit.
        const int cost = std::max(result->HardCoinCost, 0);
        AnswerSteps::ChargeHard(cost);
        Core::GameData->CurrentScouting = std::make_shared<ScoutingModel>(std::move(result->Scouting));
        AnswerSteps::TrackSpend(AnswerSteps::Currency::COIN, static_cast<float>(cost), "scouting_speed_up");
        AnswerSteps::Raise(EventSystems::Market::ScoutingDataReceived{});
    }
    ScheduleScoutingRefresh();
}

void MarketDataReceiver::ScheduleScoutingRefresh()
{
    // The conditional yields its own copy of the pointer, and the reference keeps that copy alive,
    // so the list lasts through this call even if GameData receives another.
    const auto& scouting = Core::GameData ? Core::GameData->CurrentScouting : nullptr;
    if (!scouting) {
        return;
    }
    if (Core::preferences) {
        Core::preferences->SetDateTime(Preferences::PrefKey::NEXT_SCOUTING_AT_DATE, scouting->NextScoutingAtDate);
    }
    if (Core::scheduleTriggerPool && Core::scheduleTriggerPool->MarketScoutingScheduleTrigger) {
        Core::scheduleTriggerPool->MarketScoutingScheduleTrigger->ScheduleEvent(scouting->NextScoutingAtDate);
    }
}
