#pragma once

#include "core/api/BaseDeserializer.h"
#include "market/dailyrewards/DailyRewardModel.h"

// Reads one day, or the calendar. An empty text or an empty array yields no calendar. A day that
// does not fit warns "Error deserializing daily rewards: ..." and a fresh day stands in its place,
// so the days after it keep their day numbers.
class DailyRewardDeserializer : public BaseDeserializer<DailyRewardModel> {
public:
    DailyRewardDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
