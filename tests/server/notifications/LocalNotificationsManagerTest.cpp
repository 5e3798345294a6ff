/*
 * Checks which reminders are left with the device's scheduler when the app pauses, and that they
 * are cancelled again. Each test puts dates into the game data or preferences, asks the manager to
 * schedule and reads the pending notifications back by id. Dates from the server are shifted by
 * one hour to local time before they are compared with a fixed local noon. Texts come from a cache
 * that is filled when strings are loaded, so the strings must be loaded before anything is
 * scheduled.
 */
#include "support/CoreFixture.h"

#include "club/stadium/StadiumFacilityModel.h"
#include "club/stadium/StadiumModel.h"
#include "competitions/matches/MatchModel.h"
#include "competitions/season/SeasonStatusModel.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "core/time/DateUtils.h"
#include "core/util/ApplicationUtils.h"
#include "market/offers/PromisesOfferModel.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/Application.h"
#include "platform/services/LocalNotificationScheduler.h"
#include "server/gamedata/GameData.h"
#include "server/notifications/LocalNotificationsManager.h"
#include "squad/models/TeamModel.h"

#include <chrono>
#include <gmock/gmock.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono;
using platform::services::LocalNotification;
using platform::services::LocalNotificationScheduler;
using ::testing::IsEmpty;

namespace {

using Manager = LocalNotificationsManager;

// A time on one fixed day, 27 December 2026. It carries no time zone: whether it means server or
// local time depends on where the test puts it.
DateTime At(int hour, int minute)
{
    return DateTime{local_days{year{2026} / 12 / 27}} + hours{hour} + minutes{minute};
}

std::shared_ptr<TeamModel> Club(std::string id, std::string name)
{
    auto team = std::make_shared<TeamModel>();
    team->Id = std::move(id);
    team->Name = std::move(name);
    return team;
}

// Local time runs one hour ahead of the server's, so every conversion shows.
class LocalNotificationsManagerTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // Reads the member on each call, so the clock follows localNow if a test changes it.
        platform::device::LocalClock::SetSource([this] { return localNow; });
        // Local time is server time plus this difference: a server date of 19:00 is 20:00 on the
        // device.
        DateUtils::serverDiff = hours{1};
        Core::preferences->SetBool(Preferences::PrefKey::PUSH_NOTIFICATIONS, true);
        Core::GameData->Team = own;
        // AddMatch appends to this list without a null check, so it has to exist first.
        own->CalendarMatches = std::make_shared<std::vector<std::shared_ptr<MatchModel>>>();
        Core::localizationManager = std::make_shared<LocalizationManager>();
        // Loading announces a language update, which fills the manager's text cache. With no
        // strings given, the built-in default texts are used, and those are what the tests expect.
        Core::localizationManager->LoadStrings("{}");
    }

    static LocalNotificationsManager& Notifications() { return *Core::localNotificationsManager; }

    // The schedule by id: fire time and text.
    static std::map<int, std::pair<DateTime, std::string>> Schedule()
    {
        // Reads the scheduler afresh on each call and returns a snapshot, so a result taken before
        // a change doesn't show that change.
        std::map<int, std::pair<DateTime, std::string>> schedule;
        for (const LocalNotification& pending : LocalNotificationScheduler::ForDataFolder()->Pending()) {
            schedule[pending.id] = {pending.fireTime, pending.text};
        }
        return schedule;
    }

    // Takes the kick-off in server time. The own club is entered through ownInMatch, a different
    // object from own with the same id, so finding the opponent by comparing pointers would fail
    // here.
    void AddMatch(std::string id, DateTime serverKickOff, bool atHome, bool finished = false)
    {
        auto match = std::make_shared<MatchModel>();
        match->Id = std::move(id);
        match->Schedule = serverKickOff;
        match->Finished = finished;
        match->LocalTeam.Info = atHome ? ownInMatch : rival;
        match->AwayTeam.Info = atHome ? rival : ownInMatch;
        own->CalendarMatches->push_back(match);
    }

    DateTime localNow = At(12, 0);
    std::shared_ptr<TeamModel> own = Club("7", "Home FC");
    // A match holds its own record of each club, as a download makes it; known by the id.
    std::shared_ptr<TeamModel> ownInMatch = Club("7", "Home FC");
    std::shared_ptr<TeamModel> rival = Club("8", "Rival United");
};

TEST_F(LocalNotificationsManagerTest, MatchRemindersComeTheLeadTimeBeforeKickOffInLocalTime)
{
    const std::string text = "Match against Rival United will start soon. Be prepared!";
    struct Row {
        std::string id;
        DateTime serverKickOff;
        bool atHome;
        bool finished;
        // Expected fire time in local time, or empty when the match must not get a reminder.
        std::optional<DateTime> reminder;
    };
    // The lead time is three minutes. Match 1 starts at 19:00 server time, 20:00 local, and is
    // announced at 19:57. Match 3 starts at 12:02 local, so its reminder would be due at 11:59,
    // before the noon clock, and is dropped. Match 6 is due at exactly 12:00 and stays, so the
    // limit itself is included.
    const std::vector<Row> rows = {
        {"1", At(19, 0), true, false, At(19, 57)},   // 20:00 local
        {"2", At(21, 30), false, false, At(22, 27)}, // the own club away: the opponent is the home side
        {"3", At(11, 2), true, false, std::nullopt}, // kicks off within the lead time
        {"6", At(11, 3), true, false, At(12, 0)},    // due right now: still sent
        {"4", At(10, 0), true, false, std::nullopt}, // already played
        {"5", At(18, 0), true, true, std::nullopt},  // finished
        {"x9", At(18, 0), true, false, std::nullopt},
        {"104", At(18, 0), true, false, std::nullopt},        // would take a fixed id
        {"2147483648", At(18, 0), true, false, std::nullopt}, // out of the 32-bit range
        {"-12", At(18, 0), true, false, At(18, 57)},
    };
    for (const Row& row : rows) {
        AddMatch(row.id, row.serverKickOff, row.atHome, row.finished);
    }
    Notifications().ScheduleLocalNotificationAfterPausingApp();

    const auto schedule = Schedule();
    for (const Row& row : rows) {
        // The id is derived from the match id and may be empty, as a text such as x9 is no number.
        // Such a match counts as having no reminder, just like one whose id isn't in the schedule.
        const auto id = Manager::MatchNotificationId(row.id);
        const auto found = id ? schedule.find(*id) : schedule.end();
        if (!row.reminder) {
            EXPECT_TRUE(found == schedule.end()) << "match " << row.id << " has a reminder";
            continue;
        }
        ASSERT_TRUE(found != schedule.end()) << "match " << row.id << " has no reminder";
        EXPECT_EQ(found->second.first, *row.reminder) << "match " << row.id;
        EXPECT_EQ(found->second.second, text) << "match " << row.id;
    }
}

TEST_F(LocalNotificationsManagerTest, TextsAndLeadTimeAreThoseOfTheLastLanguageUpdate)
{
    AddMatch("1", At(19, 0), true);
    // The placeholder occurs twice to show that every occurrence is filled with the opponent's
    // name.
    Core::localizationManager->LoadStrings(R"({"local_notification_match_message": "Contra {0}, {0}!"})");
    Core::localizationManager = std::make_shared<LocalizationManager>(); // no announcement: the cache stays
    Notifications().ScheduleLocalNotificationAfterPausingApp();
    // Match id "1" becomes notification id 1. The text is still the one loaded before the manager
    // was replaced, so scheduling reads the cache and not the current localization manager.
    EXPECT_EQ(Schedule().at(1).second, "Contra Rival United, Rival United!");
}

TEST_F(LocalNotificationsManagerTest, BuildOfferAndSeasonRemindersAreTheirDatesInLocalTime)
{
    auto stadium = std::make_shared<StadiumModel>();
    stadium->ParkingFacility = std::make_shared<StadiumFacilityModel>();
    stadium->ParkingFacility->Name = "Parking";
    // 15:00 server time is 16:00 local, and the reminder comes two minutes after that, at 16:02.
    // The offer and season reminders below have no such delay: 13:30 becomes 14:30 and 20:00
    // becomes 21:00.
    stadium->ParkingFacility->BuildEndDate = At(15, 0);
    Core::GameData->Stadium = stadium;
    auto offer = std::make_shared<PromisesOfferModel>();
    offer->NextPlayersAtDate = At(13, 30);
    Core::GameData->PromisesOffer = offer;
    auto season = std::make_shared<SeasonStatusModel>();
    // 11:00 local, an hour before the clock, so no reminder is made. The start of the next season
    // is judged separately and still gets one.
    season->CurrentSeasonEndDate = At(10, 0); // over already
    season->NextSeasonStartDate = At(20, 0);
    Core::GameData->SeasonStatus = season;

    Notifications().ScheduleLocalNotificationAfterPausingApp();
    const auto schedule = Schedule();
    // Building, offer and season start. The size check also rules out reminders under ids that the
    // test doesn't look up.
    EXPECT_EQ(schedule.size(), 3u);
    ASSERT_TRUE(schedule.contains(Manager::STADIUM_BUILDING_NOTIFICATION_ID));
    EXPECT_EQ(schedule.at(Manager::STADIUM_BUILDING_NOTIFICATION_ID),
        std::pair(At(16, 2), std::string("The Parking upgrade has been completed. Check it out!")));
    EXPECT_EQ(schedule.at(Manager::PROMISE_PLAYERS_NOTIFICATION_ID).first, At(14, 30));
    EXPECT_EQ(schedule.at(Manager::NEW_SEASON_STARTS_NOTIFICATION_ID).first, At(21, 0));
    EXPECT_FALSE(schedule.contains(Manager::SEASON_END_NOTIFICATION_ID));

    // Removes only the building reminder; the other two stay pending.
    Notifications().UnscheduleLocalNotificationForStadiumUpgrade();
    EXPECT_FALSE(Schedule().contains(Manager::STADIUM_BUILDING_NOTIFICATION_ID));
    EXPECT_EQ(Schedule().size(), 2u);
}

TEST_F(LocalNotificationsManagerTest, TheDailyRewardNeedsMoreThanTenMinutesOfLead)
{
    const auto id = Manager::DAILY_REWARDS_NOTIFICATION_ID;
    // Values on both sides of the limit and on it: 10 minutes ahead is still too short, 11 is
    // enough.
    for (const int minutesAhead : {9, 10, 11}) {
        SCOPED_TRACE(minutesAhead);
        // Clears what an earlier round left, so that each check speaks only for its own lead.
        Notifications().UnscheduleAllLocalNotifications();
        // This preference already holds local time. The reminder is expected at exactly this
        // moment, without the one-hour shift that server dates get.
        const DateTime reward = localNow + minutes{minutesAhead};
        Core::preferences->SetDateTime(Preferences::PrefKey::NEXT_DAILY_REWARD_NOTIFICATION_TIME, reward);
        // Brings the manager's cached values up to date after the preference has changed and
        // before scheduling.
        Notifications().BuildCacheData();
        Notifications().ScheduleLocalNotificationAfterPausingApp();
        const auto schedule = Schedule();
        if (minutesAhead <= 10) {
            EXPECT_FALSE(schedule.contains(id));
        } else {
            ASSERT_TRUE(schedule.contains(id));
            EXPECT_EQ(schedule.at(id), std::pair(reward, std::string("You deserve it")));
        }
    }
}

// Runs the same match through three states: switched off, switched on without a club, and switched
// on with the club. Only the last one gives a reminder, which shows that the first two were empty
// because of the state and not for lack of a match.
TEST_F(LocalNotificationsManagerTest, NothingIsScheduledWhenSwitchedOffOrWithoutAClubAndResumeCancelsAll)
{
    AddMatch("1", At(19, 0), true);
    Core::preferences->SetBool(Preferences::PrefKey::PUSH_NOTIFICATIONS, false);
    Notifications().ScheduleLocalNotificationAfterPausingApp();
    EXPECT_THAT(Schedule(), IsEmpty());

    Core::preferences->SetBool(Preferences::PrefKey::PUSH_NOTIFICATIONS, true);
    Core::GameData->Team = nullptr;
    Notifications().ScheduleLocalNotificationAfterPausingApp();
    EXPECT_THAT(Schedule(), IsEmpty());

    Core::GameData->Team = own;
    Notifications().ScheduleLocalNotificationAfterPausingApp();
    EXPECT_EQ(Schedule().size(), 1u);
    // Cancelling has to work while notifications are switched off; otherwise reminders made
    // earlier would still appear after the player turns them off.
    Core::preferences->SetBool(Preferences::PrefKey::PUSH_NOTIFICATIONS, false);
    Notifications().UnscheduleAllLocalNotifications();
    EXPECT_THAT(Schedule(), IsEmpty());
}

TEST_F(LocalNotificationsManagerTest, ClosingSchedulesAndAStartUpResetCancels)
{
    platform::engine::Application app;
    AddMatch("1", At(19, 0), true);
    // Nothing calls the manager directly here: minimizing the app must itself lead to scheduling.
    ApplicationUtils::Minimize();
    EXPECT_TRUE(Schedule().contains(1));

    // A reset cancels the pending reminders but keeps the channel, which must still be registered
    // under its id afterwards.
    Core::ResetCore();
    EXPECT_THAT(Schedule(), IsEmpty());
    ASSERT_TRUE(LocalNotificationScheduler::ForDataFolder()->Channel().has_value());
    EXPECT_EQ(LocalNotificationScheduler::ForDataFolder()->Channel()->id, "default");
}

} // namespace
