#pragma once

#include <memory>

class IScheduleTrigger;

// The schedule triggers of one start-up; each subscribes to the bus of the reset that made it.
class ScheduleTriggerPool {
public:
    ScheduleTriggerPool();

    std::shared_ptr<IScheduleTrigger> StadiumBuilding;
    std::shared_ptr<IScheduleTrigger> MarketScoutingScheduleTrigger;
    std::shared_ptr<IScheduleTrigger> DailyPlayerOfferScheduleTrigger;
    std::shared_ptr<IScheduleTrigger> Promises;
    std::shared_ptr<IScheduleTrigger> NextMatch;
    std::shared_ptr<IScheduleTrigger> SeasonStatusChange;
};
