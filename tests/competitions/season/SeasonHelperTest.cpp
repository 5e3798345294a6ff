/*
 * Checks what SeasonHelper concludes from two pieces of shared state, the stored preferences and
 * Core::GameData. The first fixture plays through launches: a season end that differs from the
 * stored one starts a new season and clears the notice flags, and an equal one leaves them alone.
 * The second builds the club's cup matches in memory and checks whether the club is still in, out
 * or the winner, and whether the cup notice is due. Both Core pointers must be set before the
 * helper is called, since it takes no arguments.
 */
#include "competitions/season/SeasonHelper.h"
#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/MatchModel.h"
#include "competitions/season/SeasonStatusModel.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamModel.h"
#include "support/CoreFixture.h"

namespace {

using PrefKey = Preferences::PrefKey;
using namespace std::chrono;

class SeasonHelperTest : public CoreFixture {
protected:
    // One launch: the store reopened from the data folder, the season read from the server.
    void Launch(DateTime seasonEnd)
    {
        // Reopening the store means that the helper sees only what was really saved, so a date
        // that lost its milliseconds on the way would show up as a different season.
        Core::preferences = OpenPreferences();
        Core::GameData = std::make_shared<GameData>();
        auto season = std::make_shared<SeasonStatusModel>();
        season->CurrentSeasonEndDate = seasonEnd;
        Core::GameData->SeasonStatus = season;
        SeasonHelper().UpdatePreferencesIfNewSeasonStarted();
    }

    // True only when both the cup and the league flag are set, so clearing either one is enough to
    // make it false.
    bool NoticesShown() const
    {
        return Core::preferences->GetBool(PrefKey::SEASON_CUP_ENDED_NOTIFIED)
            && Core::preferences->GetBool(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED);
    }

    static void ShowNotices()
    {
        Core::preferences->SetBool(PrefKey::SEASON_CUP_ENDED_NOTIFIED, true);
        Core::preferences->SetBool(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED, true);
    }
};

// The server's season end carries milliseconds: the next launch must find the same season stored,
// not a new one, or the season-end notices come back on every start.
TEST_F(SeasonHelperTest, TheSameSeasonEndIsNoNewSeasonOnTheNextLaunch)
{
    // The first end is 21:59:59.750, chosen with a fraction of a second; the second, a year later,
    // falls on a whole hour.
    const DateTime end = local_days{2026y / 5 / 31} + 21h + 59min + 59s + 750ms;
    for (const DateTime seasonEnd : {end, DateTime{local_days{2027y / 5 / 31} + 22h}}) {
        SCOPED_TRACE(seasonEnd.time_since_epoch().count());
        // In the second pass the flags are still set from the first, so this launch has to clear
        // them because the season end has changed.
        Launch(seasonEnd);
        EXPECT_FALSE(NoticesShown());
        ShowNotices();

        // The same end again must leave the flags set, and the date read back must equal the
        // original down to the millisecond.
        Launch(seasonEnd);
        EXPECT_TRUE(NoticesShown());
        EXPECT_EQ(Core::preferences->GetDateTime(PrefKey::CURRENT_SEASON_END_DATE), seasonEnd);
    }

    // A later end, even by a millisecond, is a new season.
    Launch(DateTime{local_days{2027y / 5 / 31} + 22h + 1ms});
    EXPECT_FALSE(NoticesShown());
}

// What earlier versions stored (no milliseconds, or the device culture's form) still reads.
TEST_F(SeasonHelperTest, AnEndStoredWithoutMillisecondsStillCounts)
{
    Core::preferences->Set(PrefKey::CURRENT_SEASON_END_DATE, "2026-05-31 21:59:59");
    ShowNotices();
    // The stored text has no fraction and counts as .000, so this end is equal and the flags stay.
    // One millisecond more, in the launch below, is a new season.
    Launch(local_days{2026y / 5 / 31} + 21h + 59min + 59s);
    EXPECT_TRUE(NoticesShown());
    Launch(local_days{2026y / 5 / 31} + 21h + 59min + 59s + 1ms);
    EXPECT_FALSE(NoticesShown());
}

// The notices of one season show once, whether the stored end came with milliseconds or not.
TEST_F(SeasonHelperTest, SeasonEndNoticesShowOncePerSeason)
{
    // With nothing stored, the launch counts as a new season and clears the flag set to "1" below,
    // so the notice is due. The other two forms equal the launched end, so the flag survives and
    // the notice stays away.
    for (const char* stored : {"", "2026-05-31 21:59:59", "2026-05-31 21:59:59.000"}) {
        SCOPED_TRACE(stored);
        Core::preferences->Set(PrefKey::CURRENT_SEASON_END_DATE, stored);
        Core::preferences->Set(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED, "1");
        Launch(local_days{2026y / 5 / 31} + 21h + 59min + 59s);
        // The state has to be set after Launch, which replaces GameData and its season status with
        // new objects.
        Core::GameData->SeasonStatus->State = SeasonStatusModel::Status::SEASON_FINISHED;
        const bool firstOfSeason = std::string(stored).empty();
        EXPECT_EQ(SeasonHelper().ShouldNotifyLeagueEnded(), firstOfSeason);
        // The start-up queue marks it shown; the next launch of the season stays quiet.
        Core::preferences->SetBool(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED, true);
        Launch(local_days{2026y / 5 / 31} + 21h + 59min + 59s);
        Core::GameData->SeasonStatus->State = SeasonStatusModel::Status::SEASON_FINISHED;
        EXPECT_FALSE(SeasonHelper().ShouldNotifyLeagueEnded());
    }
    // A live season has no league notice; a flag that is not the integer 1 is not set.
    Core::GameData->SeasonStatus->State = SeasonStatusModel::Status::SEASON_LIVE;
    EXPECT_FALSE(SeasonHelper().ShouldNotifyLeagueEnded());
    // A restarting season also counts as ended for the league notice, so only the flag decides in
    // the loop below.
    Core::GameData->SeasonStatus->State = SeasonStatusModel::Status::SEASON_RESTARTING;
    for (const char* flag : {"0", "", "yes", "1.5"}) {
        // The same unset flag works in opposite directions: the league notice is due while its
        // flag is not set, but the level-up notice is due only once its flag is set.
        Core::preferences->Set(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED, flag);
        Core::preferences->Set(PrefKey::SHOULD_NOTIFY_LEVEL_UP, flag);
        EXPECT_TRUE(SeasonHelper().ShouldNotifyLeagueEnded()) << flag;
        EXPECT_FALSE(SeasonHelper().ShouldNotifyLevelUp()) << flag;
    }
}

class CupStatusTest : public CoreFixture {
protected:
    // One match as a row of values in the order home, home goals, away, away goals, penalties,
    // finished. The defaults describe a played match without penalties; a row for an unplayed one
    // has to spell out both penalty counts to reach the last field.
    struct Leg {
        const char* home;
        int homeGoals;
        const char* away;
        int awayGoals;
        int homePenalties = 0;
        int awayPenalties = 0;
        bool finished = true;
    };

    static std::shared_ptr<MatchModel> Match(int round, const Leg& leg, int day)
    {
        auto match = std::make_shared<MatchModel>();
        match->CompetitionType = CompetitionType::CUP;
        match->CompetitionRound = round;
        match->Schedule = local_days{2026y / 3 / day};
        match->Finished = leg.finished;
        // The tuples are copies, but they hold pointers to the two sides, so writing through side
        // changes the match itself.
        for (auto [side, id, goals, penalties] :
            {std::tuple{&match->LocalTeam, leg.home, leg.homeGoals, leg.homePenalties},
                std::tuple{&match->AwayTeam, leg.away, leg.awayGoals, leg.awayPenalties}}) {
            side->Info = std::make_shared<TeamModel>();
            side->Info->Id = id;
            side->Score = goals;
            side->Penalties = penalties;
        }
        return match;
    }

    // The own club "A" in its cup round, with the legs of that round in order.
    static void Club(const char* round, int legsRound, const std::vector<Leg>& legs)
    {
        Core::GameData = std::make_shared<GameData>();
        auto team = std::make_shared<TeamModel>();
        team->Id = "A";
        // SeasonStats starts out empty and must be created before the cup position can be written
        // to it.
        team->SeasonStats.emplace();
        team->SeasonStats->LeagueCupPosition = round;
        team->CalendarMatches = std::make_shared<CalendarModel::MatchList>();
        int day = 1;
        for (const auto& leg : legs) {
            // The legs get consecutive days in March, so their dates follow the order of the row.
            team->CalendarMatches->push_back(Match(legsRound, leg, day++));
        }
        Core::GameData->Team = team;
    }
};

// Over two legs, away goals count twice in the sum, not just as a tie-break. In the second case A
// wins 3:2 and draws 0:0, yet has 3 + 0 = 3 against B's 2 * 2 + 0 = 4 and is out. In the first
// case A has 1 + 2 * 1 = 3 against 0 + 2 = 2 and goes through.
TEST_F(CupStatusTest, TheClubsCupStatusFromItsRoundsLegs)
{
    using S = SeasonHelper::TeamCupStatus;
    // The club's round is text and is kept apart from the round of the legs, so a case can give a
    // round that is empty, not a number or without matches.
    struct Case {
        const char* name;
        const char* round;
        int legsRound;
        std::vector<Leg> legs;
        S status;
    };
    // A single lost match before the final leaves the club in, but round 6 is settled by one
    // finished match. At 1:1 with penalties 2:4, A wins as the away side; at 3:3 nobody has won,
    // and the club counts as eliminated. "6.0" is read as round 6. When no round or no match can
    // be found, the club stays in, even though the legs given were lost.
    const std::vector<Case> cases{
        {"A scored away: through", "3", 3, {{"A", 1, "B", 0}, {"B", 2, "A", 1}}, S::CURRENTLY_IN},
        {"B's away goals count twice", "3", 3, {{"A", 3, "B", 2}, {"B", 0, "A", 0}}, S::ELIMINATED},
        {"equal sums", "3", 3,
            {
                {"A", 1, "B", 1},
                {"B", 1, "A", 1},
            },
            S::CURRENTLY_IN},
        {"second-leg penalties", "3", 3, {{"B", 1, "A", 0}, {"A", 1, "B", 0, 4, 3}}, S::CURRENTLY_IN},
        {"a lost single match before the final", "4", 4, {{"B", 2, "A", 0}}, S::CURRENTLY_IN},
        {"a lost final", "6", 6, {{"B", 2, "A", 0}}, S::ELIMINATED},
        {"an unplayed final", "6", 6, {{"B", 0, "A", 0, 0, 0, false}}, S::CURRENTLY_IN},
        {"a won final", "6.0", 6, {{"B", 1, "A", 1, 2, 4}}, S::WINNER},
        {"a level final with level penalties is no win", "6", 6, {{"A", 1, "B", 1, 3, 3}}, S::ELIMINATED},
        {"no round", "", 6, {{"B", 2, "A", 0}}, S::CURRENTLY_IN},
        {"a round that is no number", "final", 6, {{"B", 2, "A", 0}}, S::CURRENTLY_IN},
        {"no match of the round", "5", 4, {{"B", 2, "A", 0}}, S::CURRENTLY_IN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Club(c.round, c.legsRound, c.legs);
        EXPECT_EQ(SeasonHelper().CupStatusForCurrentTeam(), c.status);
        EXPECT_EQ(SeasonHelper().CheckIsCupWinner(), c.status == S::WINNER);
        // The previous case leaves this flag set, and Club does not touch the preferences, so it
        // is cleared before the notice is checked.
        Core::preferences->SetBool(PrefKey::SEASON_CUP_ENDED_NOTIFIED, false);
        // The notice is due for a win as well as for elimination, as long as it has not been shown
        // yet.
        EXPECT_EQ(SeasonHelper().ShouldNotifyCupEnded(), c.status != S::CURRENTLY_IN);
        Core::preferences->SetBool(PrefKey::SEASON_CUP_ENDED_NOTIFIED, true);
        EXPECT_FALSE(SeasonHelper().ShouldNotifyCupEnded());
    }
}

} // namespace
