/*
 * Drives a LocalNotificationScheduler against a real state file in a temporary folder, a clock the
 * tests set by hand and a display that only records. Each test builds schedulers through Start(),
 * which share the file and the record, so a second Start() plays the part of a restart. Sending
 * and cancelling are judged by Pending(), persistence by what a new scheduler reads back, and
 * delivery by advancing an Application with the scheduler attached. The clock source is global, so
 * the fixture installs it before each test and takes it away afterwards.
 */
#include "support/ScopedEnv.h"

#include "platform/device/LocalClock.h"
#include "platform/engine/Application.h"
#include "platform/services/LocalNotificationScheduler.h"
#include "platform/storage/WriteFileAtomically.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <memory>
#include <string>
#include <vector>

using platform::device::LocalClock;
using platform::services::INotificationDisplay;
using platform::services::LocalNotification;
using platform::services::LocalNotificationScheduler;
using platform::services::NotificationChannel;
using platform::text::DateTime;
using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The day is fixed and the time is local, with no zone involved: At(13, 30) is half past one in
// the afternoon of 27 December 2026 on whatever machine runs the test.
DateTime At(int hour, int minute)
{
    return DateTime{local_days{year{2026} / 12 / 27}} + hours{hour} + minutes{minute};
}

// The scheduler takes its display as a unique_ptr, which leaves the test no handle on it. What was
// shown and the failure switch therefore live in Shared, which the fixture holds as well and which
// outlasts each scheduler.
struct RecordingDisplay : INotificationDisplay {
    struct Shared {
        std::vector<LocalNotification> shown;
        bool fail = false;
    };
    explicit RecordingDisplay(std::shared_ptr<Shared> shared) : shared(std::move(shared)) {}
    platform::Result<> Show(const NotificationChannel&, const LocalNotification& notification) override
    {
        // Failing comes before recording, so a refused notification leaves no entry in `shown`.
        if (shared->fail) {
            return platform::Result<>::Fail("nobody listens");
        }
        shared->shown.push_back(notification);
        return {};
    }
    std::shared_ptr<Shared> shared;
};

class LocalNotificationSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, which is why the path is kept in a modifiable
        // string and read back after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "club-notify-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The source reads `now` at every call, so a test moves time by assigning the member;
        // there is no need to install the source again.
        LocalClock::SetSource([this] { return now; });
    }
    void TearDown() override
    {
        // The installed source captures the fixture, so it must be replaced before the fixture is
        // destroyed.
        LocalClock::SetSource({});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path StateFile() const { return folder / "local_notifications.json"; }
    std::shared_ptr<LocalNotificationScheduler> Start() const
    {
        return std::make_shared<LocalNotificationScheduler>(StateFile(), std::make_unique<RecordingDisplay>(display));
    }
    static NotificationChannel Channel()
    {
        NotificationChannel channel;
        channel.id = "default";
        channel.name = "Notifications";
        channel.description = "Notifications";
        channel.importance = NotificationChannel::Importance::LOW;
        channel.showBadge = false;
        return channel;
    }
    static LocalNotification Notification(std::int32_t id, DateTime fireTime, std::string title = "title")
    {
        // The channel id has to stay equal to the one in Channel(), because a send on an
        // unregistered channel is expected to fail.
        return LocalNotification{id, "default", std::move(title), "text", "small", "large", fireTime};
    }

    std::filesystem::path folder;
    DateTime now = At(12, 0);
    std::shared_ptr<RecordingDisplay::Shared> display = std::make_shared<RecordingDisplay::Shared>();
};

TEST_F(LocalNotificationSchedulerTest, SendReplacesByIdAndCancelsOneOrAll)
{
    auto scheduler = Start();
    EXPECT_FALSE(scheduler->Send(Notification(1, At(13, 0)))) << "sent on a channel never registered";
    ASSERT_TRUE(scheduler->RegisterChannel(Channel()));
    auto other = Notification(3, At(13, 0));
    other.channelId = "other";
    EXPECT_FALSE(scheduler->Send(other));

    ASSERT_TRUE(scheduler->Send(Notification(2, At(14, 0), "first")));
    ASSERT_TRUE(scheduler->Send(Notification(1, At(13, 0))));
    // Id 2 is sent a second time with a later time and another title. One entry must remain for
    // it, carrying the new values, next to id 1.
    ASSERT_TRUE(scheduler->Send(Notification(2, At(15, 0), "second")));
    EXPECT_THAT(scheduler->Pending(), ElementsAre(Notification(1, At(13, 0)), Notification(2, At(15, 0), "second")));

    ASSERT_TRUE(scheduler->Cancel(1));
    // Cancelling an unknown id counts as success, so callers need not ask first whether it is
    // pending.
    ASSERT_TRUE(scheduler->Cancel(77)) << "an id not pending";
    EXPECT_THAT(scheduler->Pending(), ElementsAre(Field(&LocalNotification::id, 2)));
    ASSERT_TRUE(scheduler->Send(Notification(5, At(16, 0))));
    ASSERT_TRUE(scheduler->CancelAll());
    EXPECT_THAT(scheduler->Pending(), IsEmpty());
    EXPECT_THAT(Start()->Pending(), IsEmpty()) << "a cancel was not kept";
}

TEST_F(LocalNotificationSchedulerTest, TheScheduleAndChannelSurviveARestart)
{
    {
        // The inner scope destroys the first scheduler before the next one opens the file, so what
        // is compared below can only have come from the disk.
        auto scheduler = Start();
        ASSERT_TRUE(scheduler->RegisterChannel(Channel()));
        // A negative id, a title outside ASCII and the largest 32-bit id are values that a
        // careless conversion to or from text would damage.
        ASSERT_TRUE(scheduler->Send(Notification(-4, At(13, 30), "négative")));
        ASSERT_TRUE(scheduler->Send(Notification(2147483647, At(23, 59))));
    }
    const auto restarted = Start();
    ASSERT_TRUE(restarted->Channel().has_value());
    EXPECT_EQ(*restarted->Channel(), Channel());
    EXPECT_THAT(restarted->Pending(),
        ElementsAre(Notification(-4, At(13, 30), "négative"), Notification(2147483647, At(23, 59))));
}

TEST_F(LocalNotificationSchedulerTest, AStoredFileNotOfItsFormIsReadAsFarAsItGoes)
{
    // The fire time lies long in the past, yet the entry stays pending because no scheduler in
    // this test is attached to an engine.
    const std::string good = R"({"id":7,"channel":"default","title":"t","text":"x","small_icon":"s",)"
                             R"("large_icon":"l","fire_time_ms":1})";
    struct Case {
        std::string bytes;
        std::size_t pending;
    };
    // Damage is contained where it can be: in the fourth case four unusable neighbours are skipped
    // and the good entry stays, giving 1. In the last case the good entry is lost, because the
    // padding of 2 << 20 = 2097152 bytes makes the whole file too large to read.
    const std::vector<Case> cases = {
        {"not json", 0},
        {"[" + good + "]", 0},
        {std::string(100000, '['), 0},
        {R"({"notifications":[)" + good + R"(,{"id":"8"},{"id":9999999999},[1],3]})", 1},
        {R"({"notifications":[)" + good + "]," + R"("pad":")" + std::string(2 << 20, 'x') + R"("})", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::storage::WriteFileAtomically(StateFile(), c.bytes));
        auto scheduler = Start();
        EXPECT_EQ(scheduler->Pending().size(), c.pending) << c.bytes.substr(0, 80);
        EXPECT_FALSE(scheduler->Channel().has_value());
    }
}

TEST_F(LocalNotificationSchedulerTest, AScheduleTooLargeToReadIsReportedOnceAndAMissingOneNot)
{
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Start()->RegisterChannel(Channel()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a first start without a file";

    const std::string padding(2 << 20, 'x');
    ASSERT_TRUE(platform::storage::WriteFileAtomically(StateFile(), R"({"pad":")" + padding + R"("})"));
    testing::internal::CaptureStderr();
    auto scheduler = Start();
    EXPECT_FALSE(scheduler->Channel().has_value());
    // Registering, sending and cancelling follow the failed read so that each has the chance to
    // report it again.
    ASSERT_TRUE(scheduler->RegisterChannel(Channel()));
    ASSERT_TRUE(scheduler->Send(Notification(1, At(13, 0))));
    ASSERT_TRUE(scheduler->Cancel(1));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("[LocalNotifications] Stored schedule not readable, starting empty"));
    EXPECT_THAT(log, HasSubstr("larger than"));
    // The first and the last occurrence being at the same position means that the tag appears once
    // in the whole log.
    EXPECT_EQ(log.find("[LocalNotifications]"), log.rfind("[LocalNotifications]")) << log;
}

TEST_F(LocalNotificationSchedulerTest, ADueNotificationIsHandedToTheDisplayOnTheEngineClock)
{
    platform::engine::Application app;
    auto scheduler = Start();
    ASSERT_TRUE(scheduler->RegisterChannel(Channel()));
    ASSERT_TRUE(scheduler->Send(Notification(1, At(12, 1))));
    ASSERT_TRUE(scheduler->Send(Notification(2, At(12, 5))));
    scheduler->AttachTo(app);
    // Attaching twice must not lead to two checks that each show the notification.
    scheduler->AttachTo(app);

    app.Advance(2.0);
    EXPECT_THAT(display->shown, IsEmpty());
    // The clock moves before the engine does, since the check runs inside Advance. The two seconds
    // advanced above showed nothing because `now` still stood at 12:00.
    now = At(12, 1);
    app.Advance(1.0);
    EXPECT_THAT(display->shown, ElementsAre(Notification(1, At(12, 1)))) << "shown once, however often attached";
    EXPECT_THAT(scheduler->Pending(), ElementsAre(Field(&LocalNotification::id, 2)));
    EXPECT_THAT(Start()->Pending(), ElementsAre(Field(&LocalNotification::id, 2))) << "the shown one is still stored";

    display->fail = true;
    now = At(13, 0);
    testing::internal::CaptureStderr();
    // Three seconds leave room for repeated attempts at the overdue id 2. It has to stay pending
    // through them, while the reason for the failure is logged a single time.
    app.Advance(3.0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(scheduler->Pending(), ElementsAre(Field(&LocalNotification::id, 2))) << "lost when not shown";
    EXPECT_THAT(log, HasSubstr("nobody listens"));
    EXPECT_EQ(log.find("nobody listens"), log.rfind("nobody listens")) << "logged at every check:\n" << log;

    display->fail = false;
    app.Advance(1.0);
    EXPECT_EQ(display->shown.size(), 2u);
    EXPECT_THAT(scheduler->Pending(), IsEmpty());

    ASSERT_TRUE(scheduler->Send(Notification(3, At(13, 0))));
    // Id 3 is already due at 13:00 when the scheduler is released, so the next Advance would have
    // work for it. The engine must cope with the attached scheduler being gone.
    scheduler.reset();
    app.Advance(2.0); // a scheduler gone is not checked
}

TEST_F(LocalNotificationSchedulerTest, TheDesktopDisplayFailsWhenNoNotificationServiceAnswers)
{
    // The bus address names a socket path in the temporary folder that nobody listens on, so the
    // outcome does not depend on whether the machine has a desktop session.
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder / "no-bus").string());
    const auto desktop = platform::services::MakeDesktopNotificationDisplay();
    EXPECT_FALSE(desktop->Show(Channel(), Notification(1, At(12, 0))));
}

} // namespace
