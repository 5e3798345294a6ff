/*
 * Takes the server's answer to a friendly request, adds the match to the team's calendar, resets
 * the next-match trigger and announces the change, unlocking an achievement if the match could be
 * applied.
 */
#include "server/calendar/CalendarDataReceiver.h"

#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/MatchModel.h"
#include "core/api/DeserializerPool.h"
#include "core/events/DataReceivedEvents.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "server/api/AnswerSteps.h"
#include "server/calendar/CalendarInteractor.h"
#include "server/social/AchievementIDs.h"
#include "squad/models/TeamModel.h"

void CalendarDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    if (requestId != static_cast<int>(CalendarInteractor::RequestId::SCHEDULE_FRIENDLY_MATCH)
        || !Core::DeserializerPool) {
        return;
    }
    AnswerSteps::Read(Core::DeserializerPool->MatchDeserializer, data, [](const std::shared_ptr<MatchModel>& match) {
        if (InsertCreatedMatch(match)) {
            AnswerSteps::Unlock(AchievementIDs::MAKING_FRIENDS());
        }
    });
}

// Returns false without a match or a team. True does not tell whether the calendar already held
// the match.
bool CalendarDataReceiver::InsertCreatedMatch(const std::shared_ptr<MatchModel>& match)
{
    const auto team = AnswerSteps::Team();
    if (!match || !team) {
        return false;
    }
    CalendarModel& calendar = team->Calendar();
    calendar.InsertMatch(match);
    IScheduleTrigger* nextMatch = Core::scheduleTriggerPool ? Core::scheduleTriggerPool->NextMatch.get() : nullptr;
    if (nextMatch) {
        // The new match may come before the one the trigger was set for, so the old event is
        // cleared first. With no match left to play, the trigger stays unscheduled.
        nextMatch->Unschedule();
        if (const auto next = calendar.GetNextMatchToBePlayed()) {
            nextMatch->ScheduleEvent(next->Schedule);
        }
    }
    AnswerSteps::Raise(EventSystems::DataReceived::CalendarDataReceived{});
    return true;
}
