#pragma once

namespace EventSystems::Scheduled {

// The mark of the events that fire at a moment announced by the server; held polymorphically by
// the timed-event service, which raises the event of the held value's own type.
class ScheduledEvent {
public:
    virtual ~ScheduledEvent() = default;
};

struct StadiumBuildingFinished : ScheduledEvent {};
struct NextPromisesTimeFinished : ScheduledEvent {};
struct NextAuctionTimeFinished : ScheduledEvent {};
struct NextScoutingTimeFinished : ScheduledEvent {};
struct NextDailyPlayerOfferTimeFinished : ScheduledEvent {};
struct DailyPlayerOfferExpired : ScheduledEvent {};
struct NextMatchTimeArrives : ScheduledEvent {};
struct LiveMatchTimeExpired : ScheduledEvent {};
struct SeasonStatusChangeTimeArrives : ScheduledEvent {};

} // namespace EventSystems::Scheduled
