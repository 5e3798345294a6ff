/*
 * Turns stadium answers into changes of the stored game data. OnDataModelUpdate picks the
 * deserializer by request id: a whole stadium replaces the stored one, while an upgrade or
 * speed-up goes through ApplyUpdateResult, which charges the club, stores the facility and resets
 * the build-end trigger. Both paths finish by raising an event, after the stored data has changed.
 */
#include "server/stadium/StadiumDataReceiver.h"

#include "club/stadium/StadiumModel.h"
#include "club/stadium/StadiumUpdateResultModel.h"
#include "core/analytics/IAnalyticsManager.h"
#include "core/api/DeserializerPool.h"
#include "core/events/DataReceivedEvents.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/settings/Preferences.h"
#include "server/api/AnswerSteps.h"
#include "server/gamedata/GameData.h"
#include "server/social/AchievementIDs.h"
#include "server/stadium/StadiumInteractor.h"

#include <algorithm>
#include <chrono>

namespace {

using Id = StadiumInteractor::RequestId;
using AnswerSteps::Currency;

// The build-end event fires a minute after the server's end, so the server has finished by then.
constexpr auto BUILD_END_MARGIN = std::chrono::minutes{1};

// Null when the pool or its stadium trigger is missing, so callers must check.
IScheduleTrigger* BuildingTrigger()
{
    return Core::scheduleTriggerPool ? Core::scheduleTriggerPool->StadiumBuilding.get() : nullptr;
}

void SetBuildingStarted(bool started)
{
    if (Core::preferences) {
        Core::preferences->SetBool(Preferences::PrefKey::STADIUM_BUILDING_STARTED, started);
    }
}

void UpdateStoredFacility(const std::shared_ptr<StadiumFacilityModel>& facility)
{
    if (Core::GameData && Core::GameData->Stadium) {
        Core::GameData->Stadium->UpdateFacility(facility);
    }
}

} // namespace

void StadiumDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    const auto& pool = Core::DeserializerPool;
    // Without deserializers the answer is dropped and no event is raised.
    if (!pool) {
        return;
    }
    switch (static_cast<Id>(requestId)) {
    case Id::SPEED_UP_UPGRADE:
    case Id::UPGRADE_FACILITY: {
        // Both requests share one answer type, so the id is the only thing that tells them apart
        // afterwards.
        const bool upgrade = static_cast<Id>(requestId) == Id::UPGRADE_FACILITY;
        AnswerSteps::Read(pool->StadiumUpdateResultDeserializer, data,
            [upgrade](const std::shared_ptr<StadiumUpdateResultModel>& result) { ApplyUpdateResult(result, upgrade); });
        return;
    }
    case Id::GET_STADIUM:
        AnswerSteps::Read(pool->StadiumDeserializer, data, [](std::shared_ptr<StadiumModel> stadium) {
            // A null stadium keeps the stored one, yet the event is still raised.
            if (stadium && Core::GameData) {
                Core::GameData->Stadium = std::move(stadium);
            }
            AnswerSteps::Raise(EventSystems::DataReceived::StadiumDataReceived{});
        });
        return;
    }
}

void StadiumDataReceiver::ApplyUpdateResult(const std::shared_ptr<StadiumUpdateResultModel>& result, bool upgrade)
{
    // A null result changes nothing, but listeners still get the event, with the null inside.
    if (result) {
        AnswerSteps::ChargeSoft(result->SoftCoinCost);
        AnswerSteps::ChargeHard(result->HardCoinCost);
        const auto& facility = result->Facility;
        UpdateStoredFacility(facility);
        if (upgrade) {
            AnswerSteps::TrackSpend(Currency::BILL, AnswerSteps::Amount(result->SoftCoinCost), "stadium_upgrade");
            if (facility && Core::analiticsManager) {
                Core::analiticsManager->TrackStadiumUpgrade(
                    facility->DependantFacilityKey, facility->NextLevel ? facility->NextLevel->Level : 0);
            }
        } else {
            AnswerSteps::TrackSpend(
                Currency::COIN, static_cast<float>(std::max(result->HardCoinCost, 0)), "stadium_speed_up");
        }
        SetBuildingStarted(upgrade);
        IScheduleTrigger* trigger = BuildingTrigger();
        if (trigger) {
            // Clears the earlier event before a new one is set: after a speed-up the old end time
            // no longer applies.
            trigger->Unschedule();
        }
        if (facility && facility->BuildEndDate) {
            *facility->BuildEndDate += BUILD_END_MARGIN;
            // Stored a second time so that the stadium holds the shifted date. An end of 12:00
            // becomes 12:01 in the result itself, and the trigger and the event's listeners see
            // that same time. Applying one result twice would add a second minute.
            UpdateStoredFacility(facility);
            if (trigger) {
                trigger->ScheduleEvent(*facility->BuildEndDate);
            }
        }
        AnswerSteps::Unlock(AchievementIDs::BEGINNER_BUILDER());
    }
    AnswerSteps::Raise(EventSystems::DataReceived::StadiumUpgradeDataReceived{result});
}
