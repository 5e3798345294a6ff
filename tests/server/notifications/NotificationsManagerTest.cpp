/*
 * Checks how moments scheduled with a due time and an expiry are raised as events, against a clock
 * that the tests move by hand. Handlers subscribed in SetUp write one word per event into a shared
 * log, and the tests compare that log and the list of pending entries after each step in time. The
 * checker under test makes a pass every half second while it runs, and some calls cause a pass at
 * once, so the order of scheduling, unscheduling and moving time decides each result. The later
 * tests change the schedule from inside a handler and attach follow-up actions to entries.
 */
#include "support/CoreFixture.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/time/DateUtils.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "server/notifications/NotificationsManager.h"

#include <chrono>
#include <gmock/gmock.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono;
using namespace EventSystems::Scheduled;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using platform::engine::GameObject;
using platform::engine::Ref;

// What schedules a follow-up action: a scene component, or an object held by a shared_ptr.
class Trigger : public platform::engine::Component {
public:
    // Points at the test's own log, so callbacks and events share one order. It has to be set
    // before Fired runs, which uses it unchecked.
    std::vector<std::string>* log = nullptr;
    void Fired() { log->push_back("callback"); }
    // Does nothing: it serves as a second method on the same owner, so an action made from it
    // differs from one made from Fired by the method alone.
    void Other() {}
};

struct SharedTrigger {
    std::vector<std::string>* log = nullptr;
    void Fired() { log->push_back("callback"); }
    void Other() {}
};

class NotificationsManagerTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // The lambda reads the member through `this`, so each change of `now` is seen by the next
        // reading of the device clock.
        platform::device::LocalClock::SetSource([this] { return now; });
        manager = &platform::engine::GameObject::Create("Notifications")->AddComponent<NotificationsManager>();
        app.RunFrame(0.0f);
        // These three handlers only log. A test that needs a reaction to an event subscribes a
        // handler of its own.
        Keep(Core::events->Subscribe(EventSystems::Callback<&NotificationsManagerTest::OnMatch>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&NotificationsManagerTest::OnScouting>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&NotificationsManagerTest::OnOffer>(this)));
    }

    void OnMatch(NextMatchTimeArrives) { raised.push_back("match"); }
    void OnScouting(NextScoutingTimeFinished) { raised.push_back("scouting"); }
    void OnOffer(NextDailyPlayerOfferTimeFinished) { raised.push_back("offer"); }

    // Moves the device clock and the frame clock together.
    void Pass(double secondsOfGameTime)
    {
        // The device clock jumps to the end time before any frame runs, so the first pass inside
        // Advance already sees the full step. After Pass(2.0), the pass at 0.5 s finds an entry
        // due at 1 s a whole second late.
        now += milliseconds{static_cast<long long>(secondsOfGameTime * 1000)};
        app.Advance(secondsOfGameTime);
    }

    platform::engine::Application app;
    // A fixed start, from which due times are written as offsets, keeps the results independent of
    // the machine's clock.
    DateTime now{local_days{year{2024} / 3 / 1} + hours{10}};
    NotificationsManager* manager = nullptr;
    std::vector<std::string> raised;
};

TEST_F(NotificationsManagerTest, AMomentEqualToNowWaitsForTheNextPass)
{
    // The comparison with the due time is strict: at 0 ms late the entry stays pending, even
    // though scheduling starts the checker. Half a second later it is 500 ms late and is raised.
    manager->ScheduleEvent<NextMatchTimeArrives>(now, 1450);
    EXPECT_THAT(raised, IsEmpty());
    EXPECT_EQ(manager->ScheduledEvents().size(), 1u);
    Pass(0.5);
    EXPECT_THAT(raised, ElementsAre("match"));
    EXPECT_THAT(manager->ScheduledEvents(), IsEmpty());
}

TEST_F(NotificationsManagerTest, ExpiryDecidesWhetherALateMomentIsRaised)
{
    struct Case {
        milliseconds late;
        // Counted in minutes after the due time, with the limit itself already expired: 239 min 59
        // s late is raised under 240, exactly 240 min is not. Zero means no expiry, so even five
        // days late is raised. 1450 is ten minutes more than a day, which leaves room for
        // 23:59:58.
        float expiration;
        bool raisedExpected;
    };
    const std::vector<Case> cases{
        {minutes{239} + seconds{59}, 240.0f, true},
        {minutes{240}, 240.0f, false},
        {hours{24} * 5, 0.0f, true},
        {hours{24} - seconds{2}, 1450.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.late.count());
        // An idle checker runs its first pass inside the scheduling call.
        Pass(1.0);
        // The pass above gives the checker of the previous round time to find an empty list and
        // stop. A running checker would leave the new entry for its next pass, and the size check
        // right after scheduling would find nothing raised.
        ASSERT_FALSE(manager->IsChecking());
        raised.clear();
        manager->ScheduleEvent<NextScoutingTimeFinished>(now - c.late, c.expiration);
        EXPECT_EQ(raised.size(), c.raisedExpected ? 1u : 0u);
        // Raised or expired, a late entry leaves the list in the same pass.
        EXPECT_THAT(manager->ScheduledEvents(), IsEmpty());
    }
}

TEST_F(NotificationsManagerTest, ARunningCheckerFindsANewDueMomentWithinHalfASecond)
{
    // An entry an hour ahead keeps the checker running, so the next scheduling call cannot start
    // it and get a pass at once.
    manager->ScheduleEvent<NextMatchTimeArrives>(now + hours{1}, 1450);
    ASSERT_TRUE(manager->IsChecking());
    manager->ScheduleEvent<NextDailyPlayerOfferTimeFinished>(now - minutes{10}, 240);
    EXPECT_THAT(raised, IsEmpty());
    Pass(0.5);
    EXPECT_THAT(raised, ElementsAre("offer"));
}

TEST_F(NotificationsManagerTest, UnschedulingRestartsARunningCheckerWithAPassAtOnce)
{
    manager->ScheduleEvent<NextMatchTimeArrives>(now + hours{1}, 1450);
    // Stops short of the first regular pass at 0.5 s, so the late offer scheduled next is still
    // waiting when the unscheduling comes.
    Pass(0.3);
    manager->ScheduleEvent<NextDailyPlayerOfferTimeFinished>(now - minutes{10}, 240);
    ASSERT_THAT(raised, IsEmpty());
    // No scouting entry is pending, so nothing is removed, yet the restart still happens and its
    // immediate pass raises the offer. The match entry, an hour ahead, is the one left.
    manager->UnscheduleEvent(NextScoutingTimeFinished{});
    EXPECT_THAT(raised, ElementsAre("offer"));
    EXPECT_EQ(manager->ScheduledEvents().size(), 1u);

    // The 0.5 s rhythm starts anew at the unscheduling: the old pass due at 0.5 s is gone.
    manager->ScheduleEvent<NextScoutingTimeFinished>(now - minutes{1}, 240);
    // On the old rhythm this would reach 0.6 s, past a pass at 0.5 s, and the scouting entry would
    // be raised here. Counted from the restart it is only 0.3 s, and the next 0.2 s completes the
    // half second.
    Pass(0.3);
    EXPECT_THAT(raised, ElementsAre("offer"));
    Pass(0.2);
    EXPECT_THAT(raised, ElementsAre("offer", "scouting"));
}

TEST_F(NotificationsManagerTest, OneUnscheduleRemovesOnlyTheEarlierEntry)
{
    manager->ScheduleEvent<NextScoutingTimeFinished>(now + seconds{10}, 240);
    manager->ScheduleEvent<NextScoutingTimeFinished>(now + seconds{20}, 240);
    // Both entries match by type, but one call takes away just one of them, so a caller that wants
    // both gone has to call twice.
    manager->UnscheduleEvent(NextScoutingTimeFinished{});
    ASSERT_EQ(manager->ScheduledEvents().size(), 1u);
    EXPECT_EQ(manager->ScheduledEvents()[0].FireAt, now + seconds{20});

    // 15 s is past the removed entry's time of 10 s, so silence here shows that it is really gone.
    // The next 10 s lead to 25 s, past the remaining entry at 20 s.
    Pass(15.0);
    EXPECT_THAT(raised, IsEmpty());
    Pass(10.0);
    EXPECT_THAT(raised, ElementsAre("scouting"));
}

TEST_F(NotificationsManagerTest, TwoEntriesOfOneTypeAreRaisedEachAtItsTime)
{
    manager->ScheduleEvent<NextScoutingTimeFinished>(now + seconds{1}, 240);
    manager->ScheduleEvent<NextScoutingTimeFinished>(now + seconds{3}, 240);
    Pass(2.0);
    EXPECT_THAT(raised, ElementsAre("scouting"));
    Pass(2.0);
    EXPECT_THAT(raised, ElementsAre("scouting", "scouting"));
}

TEST_F(NotificationsManagerTest, TheCheckerStopsAfterOneEmptyPassAndStartsAgain)
{
    manager->ScheduleEvent<NextMatchTimeArrives>(now + milliseconds{100}, 1450);
    Pass(0.5);
    EXPECT_THAT(raised, ElementsAre("match"));
    // The pass that raises the last entry does not stop the checker. It is the next one, at 1.0 s,
    // that finds the list empty and stops.
    EXPECT_TRUE(manager->IsChecking());
    Pass(0.5);
    EXPECT_FALSE(manager->IsChecking());

    // Unscheduling restarts a running checker but does not wake a stopped one.
    manager->UnscheduleEvent(NextMatchTimeArrives{});
    EXPECT_FALSE(manager->IsChecking());
    manager->ScheduleEvent<NextMatchTimeArrives>(now - seconds{1}, 1450);
    EXPECT_THAT(raised, ElementsAre("match", "match"));
}

// As the season-change trigger does: a handler schedules the next step from inside the pass.
TEST_F(NotificationsManagerTest, AMomentScheduledByAHandlerIsExaminedInTheSamePass)
{
    struct Chain {
        NotificationsManager* manager;
        DateTime due;
        void OnSeason(SeasonStatusChangeTimeArrives) { manager->ScheduleEvent<NextScoutingTimeFinished>(due, 240); }
    } chain{manager, now - seconds{1}};
    // Declared after `chain`, so it is destroyed first, while the object it points at still lives.
    const auto heard = Core::events->Subscribe(EventSystems::Callback<&Chain::OnSeason>(&chain));
    // The checker is idle, so everything happens inside this call: the season event is raised, its
    // handler adds a scouting entry one second late, and the same pass goes on to raise that too.
    manager->ScheduleEvent<SeasonStatusChangeTimeArrives>(now - seconds{1}, 240);
    EXPECT_THAT(raised, ElementsAre("scouting"));
    EXPECT_THAT(manager->ScheduledEvents(), IsEmpty());
}

// A handler that cancels a pending moment restarts the checker from inside the pass.
TEST_F(NotificationsManagerTest, AHandlerThatUnschedulesRaisesItsEventOnce)
{
    struct Canceller {
        NotificationsManager* manager;
        std::vector<std::string>* log;
        bool cancelOwnType = false;
        bool cancelled = false;
        void OnSeason(SeasonStatusChangeTimeArrives)
        {
            log->push_back("season");
            // The first call gets false back and goes on to cancel; later calls only log. If the
            // restarted checker raised the same entry again, the log would show a second "season"
            // instead of the handler calling itself without end.
            if (std::exchange(cancelled, true)) {
                return;
            }
            if (cancelOwnType) {
                manager->UnscheduleEvent(SeasonStatusChangeTimeArrives{});
            } else {
                manager->UnscheduleEvent(NextScoutingTimeFinished{});
            }
        }
    };
    for (const bool cancelOwnType : {false, true}) {
        SCOPED_TRACE(cancelOwnType);
        Pass(1.0);
        raised.clear();
        Canceller canceller{manager, &raised, cancelOwnType};
        // Kept apart from `now`, which has moved on by half a second when the remaining due time
        // is compared.
        const DateTime start = now;
        auto heard = Core::events->Subscribe(EventSystems::Callback<&Canceller::OnSeason>(&canceller));
        manager->ScheduleEvent<NextScoutingTimeFinished>(start + seconds{5}, 240);
        manager->ScheduleEvent<SeasonStatusChangeTimeArrives>(start + seconds{10}, 240);
        // The only due entry. The checker is already running, so it waits for the pass at 0.5 s.
        // Its handler then cancels either the scouting entry at 5 s, leaving the season entry at
        // 10 s, or the other season entry, leaving the scouting one.
        manager->ScheduleEvent<SeasonStatusChangeTimeArrives>(start - seconds{1}, 240);
        Pass(0.5);
        EXPECT_THAT(raised, ElementsAre("season"));
        // The moment being raised is no longer pending: the handler cancels another one.
        ASSERT_EQ(manager->ScheduledEvents().size(), 1u);
        EXPECT_EQ(manager->ScheduledEvents()[0].FireAt, start + (cancelOwnType ? seconds{5} : seconds{10}));
        // The handler goes before the cleanup, since unscheduling may run another pass. Both types
        // are then unscheduled, because which one is still pending depends on the round.
        heard.Reset();
        manager->UnscheduleEvent(NextScoutingTimeFinished{});
        manager->UnscheduleEvent(SeasonStatusChangeTimeArrives{});
    }
}

TEST_F(NotificationsManagerTest, CallbacksRunAfterTheirEventWhileTheirOwnerLivesAndNameTheirEntry)
{
    for (const bool onComponent : {true, false}) {
        for (const bool ownerKept : {true, false}) {
            SCOPED_TRACE(testing::Message() << "component " << onComponent << ", kept " << ownerKept);
            raised.clear();
            Ref<GameObject> object = GameObject::Create("Trigger");
            Trigger& component = object->AddComponent<Trigger>();
            auto shared = std::make_shared<SharedTrigger>();
            component.log = shared->log = &raised;
            const ScheduledAction fired = onComponent ? ScheduledAction::Of<&Trigger::Fired>(&component)
                                                      : ScheduledAction::Of<&SharedTrigger::Fired>(shared);
            const ScheduledAction other = onComponent ? ScheduledAction::Of<&Trigger::Other>(&component)
                                                      : ScheduledAction::Of<&SharedTrigger::Other>(shared);
            manager->ScheduleEvent<NextMatchTimeArrives>(now + seconds{1}, 1450, fired);
            // Neither call matches the entry: this one names the right owner but another method,
            // and the next names no action although the entry has one.
            manager->UnscheduleEvent(NextMatchTimeArrives{}, other);
            manager->UnscheduleEvent(NextMatchTimeArrives{});
            ASSERT_EQ(manager->ScheduledEvents().size(), 1u);
            if (!ownerKept) {
                // Both possible owners go, whichever the action uses. The pending entry must not
                // keep its owner alive: the event is still raised, and only the callback is
                // dropped.
                GameObject::Destroy(object);
                shared.reset();
            }
            Pass(1.5);
            const std::vector<std::string> expected
                = ownerKept ? std::vector<std::string>{"match", "callback"} : std::vector<std::string>{"match"};
            EXPECT_EQ(raised, expected);
            GameObject::Destroy(object);
        }
    }
}

} // namespace
