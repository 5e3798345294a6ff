// A live chunk over any bytes, read as the live stream's reader reads it and filed into the live
// store as the live match manager files it: the minutes, the user's side's players, tactics and
// training boost.
#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "livematch/store/BoostsManager.h"
#include "livematch/store/Data.h"
#include "livematch/store/MinutesManager.h"
#include "livematch/store/PlayersManager.h"
#include "livematch/store/TacticsManager.h"
#include "platform/json/Mapping.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = platform::json::Parse<LiveMatchSocketSynchModel>(
        text, "LiveMatchSocketSynchModel", &LiveMatchSocketSynchModel::Read);
    if (!result.model) {
        return 0;
    }
    LiveMatchCore::Data::Forget();
    LiveMatchCore::Data::Initialize();
    LiveMatchCore::MinutesManager clock(nullptr, nullptr);
    const LiveMatchSocketSynchModel& chunk = *result.model;
    clock.StoreMinutes(chunk.Events);
    for (const auto& update : {chunk.TeamHomeUpdate, chunk.TeamAwayUpdate}) {
        if (!update) {
            continue;
        }
        LiveMatchCore::PlayersManager::StorePlayerUpdates(
            chunk.CurrentMatchMinute, update->PlayersUpdated, update->Substitutions);
        LiveMatchCore::TacticsManager::StoreTactics(update->TeamTactics);
        if (update->BoostUpdate) {
            LiveMatchCore::BoostsManager::StoreBoostsStauts(*update->BoostUpdate);
        }
    }
    LiveMatchCore::Data::NewestMinute();
    return 0;
}
