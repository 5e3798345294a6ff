/*
 * Runs stadium upgrades and speed-ups through the interactor against the fake server and moves a
 * test clock to see a build reach its end. An upgrade answer touches several stores at once: the
 * balance, the facility's end date, a started flag in the preferences and the list of scheduled
 * events. When the scheduled event fires in time, the stadium is fetched again, and a successful
 * fetch clears the flag and puts a message in the inbox. The tests check these stores together,
 * since a change in one without the others would leave a build half finished.
 */
#include "ClubRequestsFixture.h"

#include "club/stadium/StadiumModel.h"
#include "club/stadium/StadiumUpdateResultModel.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "server/api/DataReceiverPool.h"
#include "server/stadium/StadiumInteractor.h"
#include "support/LogAssertions.h"

#include <gmock/gmock.h>
#include <optional>

using namespace std::chrono;
using testsupport::FakeResponse;
using Facility = StadiumModel::Facility;
using Pref = Preferences::PrefKey;

namespace {

class StadiumRequestsTest : public ClubRequestsFixture {
public:
    void OnUpgrade(const EventSystems::DataReceived::StadiumUpgradeDataReceived& e)
    {
        // The event can arrive without a result, and the log keeps the two cases apart.
        upgrades.push_back(e.StadiumUpdateResult ? "result" : "none");
    }

protected:
    void SetUp() override
    {
        ClubRequestsFixture::SetUp();
        Core::GameData->Manager->HardCoinBalance = 100;
        Keep(Core::events->Subscribe(EventSystems::Callback<&StadiumRequestsTest::OnUpgrade>(this)));
        AnswerWith("facility_get", "stadium_get.json");
        AnswerWith("facility_upgrade", "stadium_upgrade.json");
        AnswerWith("facility_speed_up", "stadium_speed_up.json");
        interactor.emplace();
        interactor->StartInteracting();
        interactor->RequestStadiumData(caller);
        Settle(caller);
        // The helpers follow this pointer unchecked; a fatal failure in SetUp keeps the test body
        // from running.
        ASSERT_TRUE(Core::GameData->Stadium);
        // Drops the outcome of this first fetch, so a later Settle waits for the test's own
        // request. The fetch still counts in Sent, which is why the tests start from one
        // facility_get.
        caller->outcomes.clear();
    }

    // Sends the upgrade of the lights and waits for its answer to be applied.
    void Upgrade()
    {
        // Waits for growth and not for a fixed size, so a test can upgrade more than once.
        const std::size_t before = upgrades.size();
        interactor->UpgradeFacility("f1", caller);
        EXPECT_TRUE(PumpUntil([&] { return upgrades.size() > before; }));
    }

    // Looks the facility up anew on every call. A fetch replaces the stored stadium, and a pointer
    // kept from before would go on showing the old one.
    std::shared_ptr<StadiumFacilityModel> Lights() const
    {
        return Core::GameData->Stadium->GetFacility(Facility::LIGHTS);
    }

    const std::vector<NotificationsManager::ScheduledEventModel>& Pending() const
    {
        return Core::notifications->ScheduledEvents();
    }

    static bool BuildingStarted() { return Core::preferences->GetBool(Pref::STADIUM_BUILDING_STARTED); }

    std::size_t Unread() const { return Core::GameData->InboxNotifications->UnreadNotifications.size(); }

    // A time on the test's fixed day, in local time like the device clock it is compared with or
    // assigned to.
    DateTime At(int hour, int minute) const
    {
        return std::chrono::local_days{std::chrono::year{2024} / 1 / 2} + hours{hour} + minutes{minute};
    }

    // Made once the settings are read: its addresses are built with it.
    std::optional<StadiumInteractor> interactor;
    std::vector<std::string> upgrades;
};

TEST_F(StadiumRequestsTest, ABuildRunsToItsEndAMinuteAfterTheServerAndTheInboxAnnouncesIt)
{
    Upgrade();
    const auto requested = server.Requests().back();
    EXPECT_EQ(requested.Param("id"), "f1");
    EXPECT_EQ(requested.Header("Authorization-Token"), "token-1");
    // The balance starts at 5, and the upgrade costs 1.25, leaving 3.75.
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 5.0f - 1.25f);
    ASSERT_TRUE(Lights()->BuildEndDate);
    EXPECT_EQ(*Lights()->BuildEndDate, At(10, 1));
    EXPECT_TRUE(BuildingStarted());
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].FireAt, At(10, 1));

    // 09:00 to 10:00:59.5: not yet.
    Pass(60 * 60 + 59.5);
    // This is the fetch made by SetUp.
    EXPECT_EQ(Sent("facility_get"), 1u);
    EXPECT_EQ(Unread(), 0u);

    // Two half-second steps, to 10:01:00 and then 10:01:00.5, carry the clock past the end.
    Pass(1.0);
    ASSERT_TRUE(PumpUntil([&] { return Unread() == 1; }));
    EXPECT_EQ(Sent("facility_get"), 2u);
    EXPECT_EQ(Core::GameData->InboxNotifications->UnreadNotifications[0]->MessageAction,
        NotificationMessageModel::NotificationAction::GOTO_BUILDING);
    EXPECT_FALSE(BuildingStarted());
    // The message may be there before the fetched stadium is stored, so this needs a wait of its
    // own.
    PumpUntil([&] { return !Lights()->BuildEndDate; }, 200);
    EXPECT_FALSE(Lights()->BuildEndDate) << "the fetched stadium replaces the stored one";
    EXPECT_TRUE(Pending().empty());
}

TEST_F(StadiumRequestsTest, ASpeedUpChargesHardCoinsAndEndsTheWaitWithoutAMessage)
{
    Upgrade();
    ASSERT_EQ(Pending().size(), 1u);
    // Read after the upgrade was paid for, so it shows that the speed-up takes no soft coins.
    const float soft = Core::GameData->Team->SoftCoinsBalance;
    const std::size_t before = upgrades.size();
    interactor->SpeedUp("f1", caller);
    ASSERT_TRUE(PumpUntil([&] { return upgrades.size() > before; }));
    // 100 at the start less 25 for the speed-up.
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 75);
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, soft);
    EXPECT_FALSE(BuildingStarted());
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(Lights()->CurrentLevel.Level, 3);
    // Takes the clock from 09:00 to 12:00, well past the old end at 10:01; the removed event must
    // neither fetch nor announce anything.
    Pass(3 * 60 * 60);
    EXPECT_EQ(Unread(), 0u);
    EXPECT_EQ(Sent("facility_get"), 1u);
}

TEST_F(StadiumRequestsTest, RefusedAndUnreadableAnswersChangeNothing)
{
    server.Answer("facility_upgrade", FakeResponse::Json(FixtureText("stadium_upgrade_refused.json")));
    interactor->UpgradeFacility("f1", caller);
    Settle(caller);
    EXPECT_THAT(caller->outcomes, testing::ElementsAre("error 16 Current balance is not enough"));
    EXPECT_TRUE(upgrades.empty());
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 5.0f);
    EXPECT_TRUE(Pending().empty());

    IDataReceiver& receiver = *Core::DataReceiverPool->StadiumDataReceiver;
    receiver.OnDataModelUpdate(static_cast<int>(StadiumInteractor::RequestId::UPGRADE_FACILITY), "{not json");
    // The text is a good upgrade answer, but it comes under id 7, so the id alone makes the
    // receiver ignore it.
    receiver.OnDataModelUpdate(7, FixtureText("stadium_upgrade.json"));
    PumpUntil([] { return false; }, 20);
    EXPECT_TRUE(upgrades.empty());

    // Read but without a result: the screens hear of it, nothing else changes.
    receiver.OnDataModelUpdate(static_cast<int>(StadiumInteractor::RequestId::UPGRADE_FACILITY), "");
    ASSERT_TRUE(PumpUntil([&] { return !upgrades.empty(); }, 200));
    EXPECT_THAT(upgrades, testing::ElementsAre("none"));
    EXPECT_FALSE(BuildingStarted());
    EXPECT_FALSE(Lights()->BuildEndDate);
}

TEST_F(StadiumRequestsTest, AnUpgradeWithoutABuildEndSchedulesNothing)
{
    // Removes one field from the usual answer, so any difference in outcome comes from the missing
    // end date. The cost is still charged and the flag still set.
    auto answer = nlohmann::json::parse(FixtureText("stadium_upgrade.json"));
    answer["facility"].erase("upgrade_end");
    server.Answer("facility_upgrade", FakeResponse::Json(answer.dump()));
    Upgrade();
    EXPECT_TRUE(BuildingStarted());
    EXPECT_TRUE(Pending().empty());
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 5.0f - 1.25f);
}

TEST_F(StadiumRequestsTest, ALateOrFailedBuildEndKeepsTheFinishedBuildForTheNextLaunch)
{
    Upgrade();
    // Suspended from before the end until more than 240 minutes after it.
    localNow = At(14, 2);
    // 14:02 is 241 minutes after the end at 10:01, just over the limit. The clock was set directly
    // because Pass would have run frames at the end time and fired the event.
    Pass(0.5);
    PumpUntil([] { return false; }, 20);
    // The late event is dropped without a fetch, while the started flag stays set.
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(Sent("facility_get"), 1u);
    EXPECT_EQ(Unread(), 0u);
    EXPECT_TRUE(BuildingStarted());

    // Fired in time, but the fetch fails.
    server.Answer("facility_get", FakeResponse::ApiError(11, "Team not found"));
    // Turns the clock back to a minute before the build end, so the 61 seconds below stop at
    // 10:01:01, in time for the event.
    localNow = At(10, 0);
    Upgrade();
    Pass(61.0);
    ASSERT_TRUE(PumpUntil([&] { return Sent("facility_get") == 2; }));
    PumpUntil([] { return false; }, 20);
    // The request was sent, but the message and the clearing of the flag depend on its success.
    EXPECT_EQ(Unread(), 0u);
    EXPECT_TRUE(BuildingStarted());
}

TEST_F(StadiumRequestsTest, TheTriggerRefusesAnEventOfAnotherKind)
{
    // Capture surrounds just the one call, so the log holds nothing from SetUp.
    testing::internal::CaptureStderr();
    Core::scheduleTriggerPool->StadiumBuilding->ScheduleEvent(
        std::make_shared<EventSystems::Scheduled::NextMatchTimeArrives>(), At(10, 0));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(LoggedOutsideProduction(
        log, "[StadiumBuildingScheduleTrigger] Scheduling an event not belonging to this trigger."));
}

} // namespace
