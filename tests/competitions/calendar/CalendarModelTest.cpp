/*
 * Checks the calendar laid over a club's match list: sorting by kick-off, picking the next and the
 * last match, and inserting or updating entries. The present is the fixture's localNow, installed
 * as the device clock, together with DateUtils::serverDiff; these and the static tutorial match
 * outlive a test, so TearDown clears them. The calendar shares its list by pointer with whoever
 * supplied it, so sorting and insertion show there too. During the tutorial's match steps the
 * scripted match takes the place of whatever the list would give.
 */
#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/MatchModel.h"
#include "core/locator/Core.h"
#include "core/time/DateUtils.h"
#include "platform/device/LocalClock.h"
#include "platform/json/Mapping.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamModel.h"
#include "support/RecordsFixture.h"
#include "support/TutorialAtStep.h"

#include <gmock/gmock.h>

#include <chrono>

using namespace std::chrono;

namespace {

// A time on 10 March 2026, the day on which most kick-offs here fall.
DateTime At(int hour, int minute, int second = 0)
{
    return DateTime{local_days{year{2026} / 3 / 10}} + hours{hour} + minutes{minute} + seconds{second};
}

std::shared_ptr<MatchModel> Match(
    std::string id, DateTime schedule, bool finished = false, CompetitionType type = CompetitionType::LEAGUE)
{
    auto match = std::make_shared<MatchModel>();
    match->Id = std::move(id);
    match->Schedule = schedule;
    match->Finished = finished;
    match->CompetitionType = type;
    return match;
}

class CalendarModelTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        DateUtils::serverDiff = DateUtils::TimeSpan{0};
        // The lambda reads localNow at each call, so a test could move time by assigning to it. It
        // captures this, so the source must be taken out before the fixture is destroyed.
        platform::device::LocalClock::SetSource([this] { return localNow; });
    }

    void TearDown() override
    {
        platform::device::LocalClock::SetSource({});
        DateUtils::serverDiff = DateUtils::TimeSpan{0};
        CalendarModel::tutorialMatch.reset();
        RecordsFixture::TearDown();
    }

    static std::vector<std::string> Ids(const CalendarModel::MatchList& matches)
    {
        std::vector<std::string> ids;
        for (const auto& m : matches) ids.push_back(m ? m->Id : "<none>");
        return ids;
    }

    // The constructor sorts the list, so indexes into Matches follow the kick-off and not the
    // order in which a test wrote the matches.
    static CalendarModel Of(CalendarModel::MatchList matches)
    {
        return CalendarModel(std::make_shared<CalendarModel::MatchList>(std::move(matches)));
    }

    // The present for each test, 18:00, against which the kick-offs are to be read.
    DateTime localNow = At(18, 0);
};

TEST_F(CalendarModelTest, ACalendarWithoutMatchesAnswersNothing)
{
    // No list at all and an empty list must give the same answers; -1 is the index of a match that
    // is not found.
    for (CalendarModel calendar : {CalendarModel(nullptr), Of({})}) {
        EXPECT_FALSE(calendar.GetNextMatchToBePlayed());
        EXPECT_FALSE(calendar.GetLastMatchPlayed());
        EXPECT_TRUE(calendar.GetFutureMatches().empty());
        EXPECT_FALSE(calendar.HasNextMatchNear());
        EXPECT_EQ(calendar.FindMatchIndex(*Match("a", At(19, 0))), -1);
    }
}

TEST_F(CalendarModelTest, TheListIsSortedByKickOffAndSharedWithTheClubRecord)
{
    auto list = std::make_shared<CalendarModel::MatchList>(
        CalendarModel::MatchList{Match("c", At(20, 0)), Match("a", At(8, 0)), Match("b", At(12, 0))});
    CalendarModel calendar(list);
    // The same pointer and not a copy, so the order checked next is that of the list passed in.
    EXPECT_EQ(calendar.Matches, list);
    EXPECT_THAT(Ids(*list), testing::ElementsAre("a", "b", "c"));
}

TEST_F(CalendarModelTest, TheNextMatchIsStillInItsLiveWindowAndNotOver)
{
    // With "live_match_minutes_to_finish" at its default of 2 the window lasts 3 minutes.
    struct Case {
        const char* name;
        DateTime kickOff;
        bool finished;
        bool watchedLive;
        bool next;
    };
    // The present is 18:00. A kick-off at 17:57:01 is 2:59 old and still counts; at 17:57:00 the
    // three minutes are up and it does not. Nothing limits how far ahead a match may lie. Either
    // sign of being over, finished or watched live to its end, rules a match out even when its
    // kick-off is still to come.
    const std::vector<Case> cases{
        {"kicks off later today", At(18, 30), false, false, true},
        {"kicked off 2 minutes ago", At(17, 58), false, false, true},
        {"kicked off 2:59 ago", At(17, 57, 1), false, false, true},
        {"kicked off 3 minutes ago", At(17, 57), false, false, false},
        {"kicked off an hour ago", At(17, 0), false, false, false},
        {"finished although in the future", At(19, 0), true, false, false},
        {"watched live to its end", At(19, 0), false, true, false},
        {"tomorrow", At(18, 0) + days{1}, false, false, true},
        {"yesterday, later hour", At(20, 0) - days{1}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto match = Match("m", c.kickOff, c.finished);
        match->FinishedInLiveMatchMode = c.watchedLive;
        const CalendarModel calendar = Of({match});
        // Compares pointers: when the calendar has no next match it answers null, which differs
        // from match and counts as false.
        EXPECT_EQ(calendar.GetNextMatchToBePlayed() == match, c.next);
    }
    // The first match kicked off ten minutes ago and is past its window, the second one minute ago
    // and is still in it, so it goes ahead of the later one.
    const CalendarModel calendar
        = Of({Match("gone", At(17, 50)), Match("live", At(17, 59)), Match("later", At(21, 0))});
    ASSERT_TRUE(calendar.GetNextMatchToBePlayed());
    EXPECT_EQ(calendar.GetNextMatchToBePlayed()->Id, "live");
}

TEST_F(CalendarModelTest, ANextMatchIsNearWithinTheSecurityRange)
{
    // 18:07:30 is near and 18:08 is not. A match that kicked off a minute ago is near as well, as
    // it is still the next one.
    const std::vector<std::pair<DateTime, bool>> cases{
        {At(18, 7, 30), true}, {At(18, 8), false}, {At(17, 59), true}, {At(19, 0), false}};
    for (const auto& [kickOff, near] : cases) {
        EXPECT_EQ(Of({Match("m", kickOff)}).HasNextMatchNear(), near) << platform::json::FormatDateTime(kickOff);
    }
    // The kick-off is taken to local time first: with the server an hour behind the device, a
    // server kick-off at 18:07:30 is 19:07:30 here.
    DateUtils::serverDiff = hours{1};
    EXPECT_FALSE(Of({Match("m", At(18, 7, 30))}).HasNextMatchNear());
    // 17:07:30 on the server is 18:07:30 on the device, seven and a half minutes ahead.
    EXPECT_TRUE(Of({Match("m", At(17, 7, 30))}).HasNextMatchNear());
}

TEST_F(CalendarModelTest, TheLastMatchPlayedIsTheLatestFinishedOneAlreadyKickedOff)
{
    // Both conditions are needed: the match at 17:00 kicked off after the recent one but is not
    // finished, and the one at 20:00 is marked finished but has not kicked off.
    const CalendarModel calendar = Of({Match("old", At(10, 0), true), Match("recent", At(16, 0), true),
        Match("unplayed", At(17, 0)), Match("future but finished", At(20, 0), true)});
    ASSERT_TRUE(calendar.GetLastMatchPlayed());
    EXPECT_EQ(calendar.GetLastMatchPlayed()->Id, "recent");
    // The unplayed match lies in the past and the one still to come is finished, so neither is a
    // future match.
    EXPECT_THAT(Ids(calendar.GetFutureMatches()), testing::IsEmpty());

    // A kick-off at this very moment still counts as future.
    const CalendarModel future = Of(
        {Match("now", At(18, 0)), Match("past", At(17, 0)), Match("later", At(19, 0)), Match("done", At(19, 0), true)});
    EXPECT_THAT(Ids(future.GetFutureMatches()), testing::ElementsAre("now", "later"));
}

TEST_F(CalendarModelTest, AMatchIsItsIdTogetherWithItsCompetitionType)
{
    CalendarModel calendar = Of({Match("7", At(12, 0)), Match("9", At(20, 0))});
    // The same id in another competition is a different match. It is inserted and sorted in, its
    // 15:00 falling between 12:00 and 20:00.
    calendar.InsertMatch(Match("7", At(15, 0), false, CompetitionType::CUP));
    EXPECT_THAT(Ids(*calendar.Matches), testing::ElementsAre("7", "7", "9"));
    EXPECT_EQ((*calendar.Matches)[1]->CompetitionType, CompetitionType::CUP);

    auto kept = (*calendar.Matches)[0];
    // This id and type are already listed, so the insertion is ignored: the old object stays and
    // the new kick-off of 23:00 is not taken over.
    calendar.InsertMatch(Match("7", At(23, 0)));
    EXPECT_EQ(calendar.Matches->size(), 3u);
    EXPECT_EQ((*calendar.Matches)[0], kept);

    // An update takes the old entry's place and does not sort again.
    auto fetched = Match("9", At(1, 0), true);
    // Sorted by its kick-off of 01:00 the match would come first; it stays at index 2, so the list
    // can be out of order after an update.
    calendar.UpdateMatch(fetched);
    EXPECT_EQ((*calendar.Matches)[2], fetched);
    // No friendly with this id is listed, so the update finds nothing to replace and does not add
    // the match.
    calendar.UpdateMatch(Match("9", At(1, 0), true, CompetitionType::FRIENDLY));
    EXPECT_EQ((*calendar.Matches)[2], fetched);
    EXPECT_EQ(calendar.FindMatchIndex(*Match("9", At(0, 0), false, CompetitionType::FRIENDLY)), -1);
}

TEST_F(CalendarModelTest, TheClubRecordsCalendarWorksOnItsMatchList)
{
    TeamModel team;
    const std::string json = R"({"id":"t1","calendar":[{"id":"b","schedule":"2026-03-10 20:00:00"},
        {"id":"a","schedule":"2026-03-10 19:00:00"}],"last_match":{"id":"z","finished":true}})";
    auto read = platform::json::Parse<TeamModel>(json, "TeamModel", &TeamModel::Read);
    ASSERT_TRUE(read.model);
    ASSERT_TRUE(read.model->LastMatch);
    EXPECT_EQ(read.model->LastMatch->Id, "z");
    CalendarModel& calendar = read.model->Calendar();
    EXPECT_EQ(calendar.Matches, read.model->CalendarMatches);
    EXPECT_THAT(Ids(*read.model->CalendarMatches), testing::ElementsAre("a", "b"));
    // A second call answers with the same object, so the reference taken above goes on describing
    // the record.
    EXPECT_EQ(&read.model->Calendar(), &calendar);

    // Without a "calendar" the first insertion starts the record's list.
    team.Calendar().InsertMatch(Match("f", At(19, 0), false, CompetitionType::FRIENDLY));
    ASSERT_TRUE(team.Calendar().Matches);
    // The list made by the insertion has to reach the record as well; otherwise the match would
    // exist in the calendar alone.
    EXPECT_EQ(team.CalendarMatches, team.Calendar().Matches);
}

TEST_F(CalendarModelTest, TheTutorialMatchKicksOffWhenReadWithTheClubAtHome)
{
    // The club must be in the game data before the match is read, since the match takes its home
    // team from there.
    Core::GameData = std::make_shared<GameData>();
    Core::GameData->Team = std::make_shared<TeamModel>();
    Core::GameData->Team->Name = "Player United";
    CalendarModel::SetTurorialMatch(R"({"id":"tut","schedule":"2020-01-01 10:00:00","team1":{"score":0}})");
    Settle();
    ASSERT_TRUE(CalendarModel::tutorialMatch);
    // The date of 2020 in the text is replaced by the present, so the match starts inside its live
    // window.
    EXPECT_EQ(CalendarModel::tutorialMatch->Schedule, localNow);
    EXPECT_EQ(CalendarModel::tutorialMatch->LocalTeam.Info, Core::GameData->Team);

    // Cleared first, so that the check below cannot pass or fail on the match read before. An
    // array is not a match and leaves none.
    CalendarModel::tutorialMatch.reset();
    CalendarModel::SetTurorialMatch("[]");
    Settle();
    EXPECT_FALSE(CalendarModel::tutorialMatch);
}

// The tutorial's match steps play the scripted match, whatever the club's calendar holds; before
// its file has been read there is none.
TEST_F(CalendarModelTest, DuringTheTutorialsMatchStepsTheNextMatchIsTheTutorialMatch)
{
    using Id = TutorialStep::Id;
    const auto real = Match("real", At(19, 0));
    const CalendarModel calendar = Of({real});
    testsupport::TutorialAtStep tutorial(app, Id::START_MATCH);
    // At a match step without a scripted match the answer is null; the real match does not step in
    // for it.
    EXPECT_FALSE(calendar.GetNextMatchToBePlayed());

    CalendarModel::tutorialMatch = Match("tutorial", At(18, 0));
    struct Case {
        Id step;
        bool tutorialMatch;
    };
    // Goes from the match steps to other steps, where the real match has to come back although the
    // scripted one is still set.
    for (const Case c : {Case{Id::START_MATCH, true}, Case{Id::END_MATCH, true}, Case{Id::FOCUS_HOME, false},
             Case{Id::GO_TO_TRAINING, false}}) {
        tutorial.Go(c.step);
        EXPECT_EQ(calendar.GetNextMatchToBePlayed(), c.tutorialMatch ? CalendarModel::tutorialMatch : real)
            << static_cast<int>(c.step);
    }
    // The last step of the loop was no match step, so a calendar without a list has nothing to
    // offer. At a match step the same calendar gives the scripted match, so the tutorial has to be
    // asked before the list is looked at.
    EXPECT_EQ(CalendarModel(nullptr).GetNextMatchToBePlayed(), nullptr);
    tutorial.Go(Id::START_MATCH);
    EXPECT_EQ(CalendarModel(nullptr).GetNextMatchToBePlayed(), CalendarModel::tutorialMatch);

    // The scripted match is still set here; a finished tutorial is enough for it to be passed
    // over.
    tutorial.Finish();
    EXPECT_EQ(calendar.GetNextMatchToBePlayed(), real);
}

} // namespace
