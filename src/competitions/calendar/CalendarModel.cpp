/*
 * Keeps a shared match list sorted and answers questions about it: what comes next, what was
 * played last, what lies ahead. The constructor and InsertMatch sort, and the lookups then scan
 * from the front, relying on that order. The tutorial match lives apart from the list in a static:
 * RetrieveTutorialMatch loads its text, SetTurorialMatch parses and stores it, and
 * GetNextMatchToBePlayed returns it while the tutorial asks for it.
 */
#include "competitions/calendar/CalendarModel.h"

#include "competitions/matches/MatchModel.h"
#include "core/api/DeserializerPool.h"
#include "core/api/IDeserializer.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/locator/ITutorialState.h"
#include "core/settings/IConfiguration.h"
#include "core/time/DateUtils.h"
#include "platform/device/LocalClock.h"

#include <algorithm>
#include <chrono>

namespace {

// Falls back to the device's clock while no date utilities are set, so callers always get a time.
DateTime ServerNow()
{
    return Core::dateUtils ? Core::dateUtils->GetServerNowTime() : platform::device::LocalClock::Now();
}

} // namespace

// Sorting works on the shared list itself, so other holders of it see the new order as well.
CalendarModel::CalendarModel(std::shared_ptr<MatchList> matches) : Matches(std::move(matches))
{
    Sort();
}

void CalendarModel::Sort()
{
    if (!Matches) {
        return;
    }
    // Stable, so matches that compare equal keep their existing order.
    std::stable_sort(Matches->begin(), Matches->end(), [](const auto& x, const auto& y) {
        // An empty entry cannot be dated; it goes last.
        if (!x || !y) {
            // True only for a filled entry against an empty one. Two empty entries count as equal,
            // which the strict ordering needed by the sort requires.
            return x && !y;
        }
        return MatchModel::MatchDateComparer::Compare(*x, *y) < 0;
    });
}

void CalendarModel::RetrieveTutorialMatch()
{
    if (Core::streamingAssetsLoader) {
        Core::streamingAssetsLoader->LoadJsonAsynch("Tutorial Live Match", "tutorial_match_model.json",
            [](const std::string& json) { SetTurorialMatch(json); });
    }
}

void CalendarModel::SetTurorialMatch(std::string tutorialMatchJson)
{
    if (!Core::DeserializerPool || !Core::DeserializerPool->MatchDeserializer) {
        return;
    }
    // A failed parse leaves any earlier tutorialMatch in place.
    Core::DeserializerPool->MatchDeserializer->Deserialize(
        std::move(tutorialMatchJson), [](IDeserializer<MatchModel>::Result result) {
            if (!result.model) {
                return;
            }
            auto match = std::make_shared<MatchModel>(std::move(*result.model));
            // Replaces whatever date the file holds.
            match->Schedule = ServerNow();
            match->LocalTeam.Info = Core::GameDataView() ? Core::GameDataView()->GetTeam() : nullptr;
            tutorialMatch = std::move(match);
        });
}

CalendarModel::MatchList CalendarModel::GetFutureMatches() const
{
    MatchList future;
    if (!Matches) {
        return future;
    }
    const DateTime now = ServerNow();
    for (const auto& match : *Matches) {
        if (match && match->Schedule >= now && !match->Finished) {
            // Copies the pointer, not the match: the result shares its matches with the calendar.
            future.push_back(match);
        }
    }
    return future;
}

std::shared_ptr<MatchModel> CalendarModel::GetNextMatchToBePlayed() const
{
    // The tutorial's match steps play the scripted match, whatever the club's calendar holds.
    if (Core::TutorialState() && Core::TutorialState()->ShouldShowTutorialMatch()) {
        // May be null, so callers must check even during the tutorial.
        return tutorialMatch;
    }
    if (!Matches || !Core::dateUtils) {
        return nullptr;
    }
    // The list is in kick-off order, so the first match that fits is the earliest.
    for (const auto& match : *Matches) {
        if (match && !match->FinishedInLiveMatchMode && !match->Finished
            && Core::dateUtils->CompareToLiveMatchTimeRange(match->Schedule) >= 0) {
            return match;
        }
    }
    return nullptr;
}

std::shared_ptr<MatchModel> CalendarModel::GetLastMatchPlayed() const
{
    std::shared_ptr<MatchModel> last;
    if (!Matches) {
        return last;
    }
    const DateTime now = ServerNow();
    for (const auto& match : *Matches) {
        if (match && match->Finished && match->Schedule < now) {
            // No early exit: in ascending order the last hit is the latest match.
            last = match;
        }
    }
    return last;
}

bool CalendarModel::HasNextMatchNear() const
{
    const std::shared_ptr<MatchModel> next = GetNextMatchToBePlayed();
    if (!next || !Core::dateUtils) {
        return false;
    }
    const auto untilKickOff
        = Core::dateUtils->ConvertServerToLocalDateTime(next->Schedule) - platform::device::LocalClock::Now();
    const double minutes = std::chrono::duration<double, std::ratio<60>>(untilKickOff).count();
    const int range = Core::configuration ? Core::configuration->GetNextMatchSecurityMinuteRange() : 8;
    // With the default of 8, a kick-off in 7.5 minutes is near and one in exactly 8 is not. A
    // kick-off already past gives negative minutes and also counts as near.
    return minutes < range;
}

// Both fields must agree: an equal Id under another CompetitionType is a different match.
int CalendarModel::FindMatchIndex(const MatchModel& matchModel) const
{
    if (!Matches) {
        return -1;
    }
    for (std::size_t i = 0; i < Matches->size(); ++i) {
        const auto& match = (*Matches)[i];
        if (match && match->Id == matchModel.Id && match->CompetitionType == matchModel.CompetitionType) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CalendarModel::UpdateMatch(std::shared_ptr<MatchModel> matchModel)
{
    if (!matchModel) {
        return;
    }
    const int index = FindMatchIndex(*matchModel);
    // An index of 0 or more also proves that Matches is set, so it needs no check of its own.
    if (index >= 0) {
        (*Matches)[static_cast<std::size_t>(index)] = std::move(matchModel);
    }
}

void CalendarModel::InsertMatch(std::shared_ptr<MatchModel> newMatch)
{
    if (!newMatch || FindMatchIndex(*newMatch) >= 0) {
        return;
    }
    if (!Matches) {
        Matches = std::make_shared<MatchList>();
    }
    Matches->push_back(std::move(newMatch));
    Sort();
}
