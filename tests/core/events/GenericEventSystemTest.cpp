/*
 * Pins down how the event bus dispatches: order of handlers, changes made to the subscriptions
 * during a dispatch, copies against shared objects, failures and lifetime. Recorders write a line
 * to their Scenario's list whenever a handler runs, so the order of those lines is what the tests
 * compare. Most rules are rows of a table, each run on a Scenario with a bus of its own. The tests
 * after the table cover crash reports, release of the bus or of a handler from inside a call, the
 * typed callback wrapper and, where thread checks are on, use from another thread.
 */
#include "core/events/GenericEventSystem.h"
#include "platform/services/CrashReporter.h"
#include "support/CoreFixture.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using EventSystems::Callback;
using EventSystems::GenericEventSystem;
using platform::services::CrashReporter;

namespace {

// A failing handler is reported to the crash reports of a data folder of the test's own.
class GenericEventSystemTest : public CoreFixture {};

struct Ping {
    int value;
};

struct Pong {};

struct SharedEvent {
    int value = 0;
};

struct BaseEvent {
    int value = 0;
};

struct DerivedEvent : BaseEvent {};

struct Scenario;

// Its handlers append the name and a suffix to the scenario's calls, so "a:ref1" tells who ran,
// which method and with what value. The onPing hook lets a case act on the bus from inside a
// running dispatch.
struct Recorder {
    std::string name;
    Scenario* scenario;
    std::function<void()> onPing;

    void OnPing(Ping obj);
    void OnPingByReference(const Ping& obj);
    void OnPong(Pong);
    void Throwing(Ping);
    void Mutating(Ping obj);
    void OnShared(std::shared_ptr<SharedEvent> obj);
    void OnBase(std::shared_ptr<BaseEvent>);
    void OnDerived(std::shared_ptr<DerivedEvent>);
};

// Members are destroyed in reverse order, so the subscriptions end first, while the recorders
// their callbacks point to still exist. Keep the subscription member last.
struct Scenario {
    std::shared_ptr<GenericEventSystem> bus = GenericEventSystem::Create();
    std::vector<std::string> calls;
    // A deque leaves its elements in place when one is added at the end. Callbacks and cases hold
    // addresses of recorders, which a growing vector would make invalid.
    std::deque<Recorder> recorders;
    // Every subscription of the scenario lasts to its end.
    EventSystems::Subscription kept;

    Recorder& Make(const std::string& name) { return recorders.emplace_back(Recorder{name, this, {}}); }

    template <class T>
    void Subscribe(EventSystems::EventCallback<T> callback)
    {
        // The handle has to be stored, as dropping it would end the subscription at once. A case
        // can still remove the handler earlier through Unsubscribe on the bus.
        kept.Add(bus->Subscribe(std::move(callback)));
    }
};

void Recorder::OnPing(Ping obj)
{
    // The call is recorded before the hook runs, so whatever the hook sets off appears after it: a
    // nested Pong gives "a:1" and then "b:pong".
    scenario->calls.push_back(name + ":" + std::to_string(obj.value));
    if (onPing) {
        onPing();
    }
}

void Recorder::OnPingByReference(const Ping& obj)
{
    scenario->calls.push_back(name + ":ref" + std::to_string(obj.value));
}

void Recorder::OnPong(Pong)
{
    scenario->calls.push_back(name + ":pong");
}

void Recorder::Throwing(Ping)
{
    scenario->calls.push_back(name + ":throw");
    throw std::runtime_error("handler failure");
}

void Recorder::Mutating(Ping obj)
{
    // Changes the handler's own parameter. The next handler must still see the value that was
    // triggered.
    obj.value = 99;
    scenario->calls.push_back(name + ":" + std::to_string(obj.value));
}

void Recorder::OnShared(std::shared_ptr<SharedEvent> obj)
{
    if (!obj) {
        scenario->calls.push_back(name + ":empty");
        return;
    }
    // Changes the object the handlers share, so the recorded number tells how many of them have
    // had it: 1 for the first, 2 for the second.
    ++obj->value;
    scenario->calls.push_back(name + ":" + std::to_string(obj->value));
}

void Recorder::OnBase(std::shared_ptr<BaseEvent>)
{
    scenario->calls.push_back(name + ":base");
}

void Recorder::OnDerived(std::shared_ptr<DerivedEvent>)
{
    scenario->calls.push_back(name + ":derived");
}

// The rule doubles as the trace text of a failure, and expected holds the whole list of calls in
// order, so a missing, extra or misplaced call fails the case.
struct DispatchCase {
    const char* rule;
    std::function<void(Scenario&)> run;
    std::vector<std::string> expected;
};

const std::vector<DispatchCase> DISPATCH_CASES = {
    {"an event nobody hears is not kept for later subscribers",
        [](Scenario& s) {
            auto& a = s.Make("a");
            s.bus->Trigger(Ping{1});
            // Unsubscribing a handler that was never subscribed must do no harm, even when the bus
            // holds nothing for that event type.
            s.bus->Unsubscribe(Callback<&Recorder::OnPong>(&a));
            s.bus->Trigger(Pong{});
            s.Subscribe(Callback<&Recorder::OnPing>(&a));
            s.bus->Trigger(Ping{2});
        },
        {"a:2"}},
    {"a handler subscribed twice runs twice until one unsubscribe",
        [](Scenario& s) {
            auto& a = s.Make("a");
            s.Subscribe(Callback<&Recorder::OnPing>(&a));
            s.Subscribe(Callback<&Recorder::OnPing>(&a));
            s.bus->Trigger(Ping{1});
            // Takes away one of the two equal subscriptions, so Ping 2 is heard once where Ping 1
            // was heard twice.
            s.bus->Unsubscribe(Callback<&Recorder::OnPing>(&a));
            s.bus->Trigger(Ping{2});
        },
        {"a:1", "a:1", "a:2"}},
    {"unsubscribe matches target and method, not the class",
        [](Scenario& s) {
            auto& a = s.Make("a");
            auto& b = s.Make("b");
            auto& other = s.Make("other");
            s.Subscribe(Callback<&Recorder::OnPing>(&a));
            s.Subscribe(Callback<&Recorder::OnPing>(&b));
            // Neither of these two calls may remove anything: the first names a recorder that
            // never subscribed, the second a subscribed recorder with another method. Ping 1
            // therefore still reaches both a and b.
            s.bus->Unsubscribe(Callback<&Recorder::OnPing>(&other));
            s.bus->Unsubscribe(Callback<&Recorder::OnPingByReference>(&a));
            s.bus->Trigger(Ping{1});
            s.bus->Unsubscribe(Callback<&Recorder::OnPing>(&a));
            s.bus->Trigger(Ping{2});
        },
        {"a:1", "b:1", "b:2"}},
    {"a failing handler does not stop the others",
        [](Scenario& s) {
            auto& a = s.Make("a");
            auto& b = s.Make("b");
            auto& c = s.Make("c");
            s.Subscribe(Callback<&Recorder::Throwing>(&a));
            s.Subscribe(Callback<&Recorder::OnPing>(&b));
            s.Subscribe(Callback<&Recorder::OnPingByReference>(&c));
            s.bus->Trigger(Ping{1});
        },
        {"a:throw", "b:1", "c:ref1"}},
    {"a handler that unsubscribes itself passes over the next one in that dispatch only",
        [](Scenario& s) {
            auto& a = s.Make("a");
            auto& b = s.Make("b");
            auto& c = s.Make("c");
            // Removing a during its own call moves b into a's place while the dispatch goes on to
            // the next place, which now holds c. So b misses Ping 1 and hears Ping 2. Handlers
            // that unsubscribe themselves have to allow for this.
            a.onPing = [&s, &a] { s.bus->Unsubscribe(Callback<&Recorder::OnPing>(&a)); };
            s.Subscribe(Callback<&Recorder::OnPing>(&a));
            s.Subscribe(Callback<&Recorder::OnPing>(&b));
            s.Subscribe(Callback<&Recorder::OnPing>(&c));
            s.bus->Trigger(Ping{1});
            s.bus->Trigger(Ping{2});
        },
        {"a:1", "c:1", "b:2", "c:2"}},
    {"a handler removed before its turn does not run",
        [](Scenario& s) {
            auto& a = s.Make("a");
            auto& b = s.Make("b");
            auto& c = s.Make("c");
            // Here the removed handler stands behind the running one, so nobody is passed over: b
            // keeps its turn and c, already gone, gets none.
            a.onPing = [&s, &c] { s.bus->Unsubscribe(Callback<&Recorder::OnPing>(&c)); };
            s.Subscribe(Callback<&Recorder::OnPing>(&a));
            s.Subscribe(Callback<&Recorder::OnPing>(&b));
            s.Subscribe(Callback<&Recorder::OnPing>(&c));
            s.bus->Trigger(Ping{1});
        },
        {"a:1", "b:1"}},
    {"a handler subscribed during the dispatch runs last in it",
        [](Scenario& s) {
            auto& a = s.Make("a");
            auto& b = s.Make("b");
            auto& late = s.Make("late");
            // The flag is state of the lambda, hence mutable. The exchange returns the earlier
            // value, so late is subscribed on the first call and not again if the hook were to run
            // once more.
            a.onPing = [&s, &late, done = false]() mutable {
                if (!std::exchange(done, true)) {
                    s.Subscribe(Callback<&Recorder::OnPing>(&late));
                }
            };
            s.Subscribe(Callback<&Recorder::OnPing>(&a));
            s.Subscribe(Callback<&Recorder::OnPing>(&b));
            s.bus->Trigger(Ping{1});
        },
        {"a:1", "b:1", "late:1"}},
    {"a nested trigger runs to its end before the next handler",
        [](Scenario& s) {
            auto& a = s.Make("a");
            auto& b = s.Make("b");
            auto& c = s.Make("c");
            // The inner trigger is carried out at once and not queued, so both Pong handlers
            // finish before b gets the outer Ping.
            a.onPing = [&s] { s.bus->Trigger(Pong{}); };
            s.Subscribe(Callback<&Recorder::OnPing>(&a));
            s.Subscribe(Callback<&Recorder::OnPing>(&b));
            s.Subscribe(Callback<&Recorder::OnPong>(&b));
            s.Subscribe(Callback<&Recorder::OnPong>(&c));
            s.bus->Trigger(Ping{1});
        },
        {"a:1", "b:pong", "c:pong", "b:1"}},
    {"each handler of a record event gets its own copy",
        [](Scenario& s) {
            auto& a = s.Make("a");
            auto& b = s.Make("b");
            s.Subscribe(Callback<&Recorder::Mutating>(&a));
            s.Subscribe(Callback<&Recorder::OnPing>(&b));
            s.bus->Trigger(Ping{1});
        },
        {"a:99", "b:1"}},
    {"all handlers of a class event share the object, an empty one stays empty",
        [](Scenario& s) {
            auto& a = s.Make("a");
            auto& b = s.Make("b");
            s.Subscribe(Callback<&Recorder::OnShared>(&a));
            s.Subscribe(Callback<&Recorder::OnShared>(&b));
            // One object goes to both handlers, and its value climbs from 0 to 1 for a and to 2
            // for b.
            s.bus->Trigger(std::make_shared<SharedEvent>());
            // The event is chosen by the type of the pointer, not by an object behind it, so an
            // empty pointer is still delivered. Handlers of such events have to test for it.
            s.bus->Trigger(std::shared_ptr<SharedEvent>{});
        },
        {"a:1", "b:2", "a:empty", "b:empty"}},
    {"keys are exact types, never their bases",
        [](Scenario& s) {
            auto& a = s.Make("a");
            s.Subscribe(Callback<&Recorder::OnBase>(&a));
            // A handler for the base type is the only one subscribed at this point, and it must
            // not hear the derived event. After the handler for the derived type is added, the
            // same trigger reaches that one alone.
            s.bus->Trigger(std::make_shared<DerivedEvent>());
            s.Subscribe(Callback<&Recorder::OnDerived>(&a));
            s.bus->Trigger(std::make_shared<DerivedEvent>());
        },
        {"a:derived"}},
    {"a trigger without a value sends the default value, a new object for a class event",
        [](Scenario& s) {
            auto& a = s.Make("a");
            s.Subscribe(Callback<&Recorder::OnPing>(&a));
            s.Subscribe(Callback<&Recorder::OnShared>(&a));
            // With no argument the event type has to be named. Ping arrives with value 0.
            s.bus->Trigger<Ping>();
            // The handler gets a fresh object and not an empty pointer: it raises the value from 0
            // to 1 and records "a:1" where an empty pointer would give "a:empty".
            s.bus->Trigger<std::shared_ptr<SharedEvent>>();
        },
        {"a:0", "a:1"}},
    {"clear drops every subscription and the bus works as new",
        [](Scenario& s) {
            auto& a = s.Make("a");
            auto& b = s.Make("b");
            s.Subscribe(Callback<&Recorder::OnPing>(&a));
            // The scenario still holds its handle to a's subscription here. The handle does not
            // keep the handler alive on the bus, so Ping 1 is heard by nobody.
            s.bus->Clear();
            s.bus->Trigger(Ping{1});
            s.Subscribe(Callback<&Recorder::OnPing>(&b));
            s.bus->Trigger(Ping{2});
        },
        {"b:2"}},
    {"clear inside a handler ends that dispatch",
        [](Scenario& s) {
            auto& a = s.Make("a");
            auto& b = s.Make("b");
            // The running handler a completes its call, but b, which was still waiting for its
            // turn, is no longer reached.
            a.onPing = [&s] { s.bus->Clear(); };
            s.Subscribe(Callback<&Recorder::OnPing>(&a));
            s.Subscribe(Callback<&Recorder::OnPing>(&b));
            s.bus->Trigger(Ping{1});
        },
        {"a:1"}},
};

TEST_F(GenericEventSystemTest, DispatchRules)
{
    for (const auto& dispatchCase : DISPATCH_CASES) {
        SCOPED_TRACE(dispatchCase.rule);
        // A new scenario for each row, so no subscription or recorded call carries over to the
        // next rule.
        Scenario scenario;
        // Captures around the run alone. The row with the throwing handler must leave standard
        // error empty as well, since its failure goes to the crash reports.
        testing::internal::CaptureStderr();
        dispatchCase.run(scenario);
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_EQ(scenario.calls, dispatchCase.expected);
        EXPECT_EQ(logged, "") << "the bus writes nothing to standard error";
    }
}

// A throwing handler must leave two traces: the dispatch goes on to b, and exactly one crash
// report exists, carrying both the "[Events]" mark and the text of the exception.
TEST_F(GenericEventSystemTest, FailingHandlerIsReportedAsAnError)
{
    Scenario scenario;
    auto& a = scenario.Make("a");
    auto& b = scenario.Make("b");
    scenario.Subscribe(Callback<&Recorder::Throwing>(&a));
    scenario.Subscribe(Callback<&Recorder::OnPing>(&b));

    scenario.bus->Trigger(Ping{1});

    EXPECT_EQ(scenario.calls, (std::vector<std::string>{"a:throw", "b:1"}));
    // The count of one relies on the fixture giving each test a data folder of its own; reports
    // left by the table's throwing handler would otherwise be counted too.
    const auto reports = CrashReporter::PendingReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("[Events]"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("handler failure"), std::string::npos) << reports[0];
}

// The scenario holds the sole lasting owner of the bus and a's handler drops it in mid-dispatch.
// The bus must stay alive until b has run and be gone once Trigger returns, which also shows that
// the stored subscriptions do not own it.
TEST_F(GenericEventSystemTest, HandlerThatReleasesTheBusFinishesItsDispatch)
{
    Scenario scenario;
    auto& a = scenario.Make("a");
    auto& b = scenario.Make("b");
    std::weak_ptr<GenericEventSystem> watched = scenario.bus;
    a.onPing = [&scenario] { scenario.bus.reset(); };
    scenario.Subscribe(Callback<&Recorder::OnPing>(&a));
    scenario.Subscribe(Callback<&Recorder::OnPing>(&b));

    scenario.bus->Trigger(Ping{1});

    EXPECT_EQ(scenario.calls, (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_TRUE(watched.expired());
}

// The handler's own state (its std::function) must outlive its call, though the subscription that
// owns it ends inside it; the bus frees it once the dispatch is over.
TEST_F(GenericEventSystemTest, HandlerThatEndsItsOwnSubscriptionKeepsItsStateToTheEndOfItsCall)
{
    // Reports its own destruction through a flag that lives in the test, so the flag can be read
    // after the object is gone.
    struct Tracked {
        bool* freed;
        ~Tracked() { *freed = true; }
    };
    const auto bus = GenericEventSystem::Create();
    bool freed = false;
    // Starts as true so that the test also fails if the handler is never called.
    bool freedDuringCall = true;
    // Declared ahead of the assignment because the lambda captures it by reference and resets it
    // from inside the call.
    EventSystems::Subscription subscription;
    subscription = bus->Subscribe(EventSystems::EventCallback<Ping>::Calling(
        [&, tracked = std::make_shared<Tracked>(&freed)] {
            // Ends the subscription that owns this very lambda. The next line still reads the
            // captured tracked, which works only while the bus keeps the lambda alive.
            subscription.Reset();
            freedDuringCall = *tracked->freed;
        },
        std::nullopt));

    bus->Trigger(Ping{1});

    EXPECT_FALSE(freedDuringCall);
    // The lambda held the single owner of the tracked object, so this also shows that the bus
    // keeps no copy of the handler after the dispatch.
    EXPECT_TRUE(freed);
}

// The wrapper takes its argument as a bare address with a type beside it. A type other than its
// own must end in an exception, not in a Pong being read as a Ping.
TEST(CallbackWrapperTest, ArgumentOfAnotherTypeIsAnInvalidCast)
{
    Scenario scenario;
    auto& a = scenario.Make("a");
    EventSystems::CallbackWrapper<Ping> wrapper(Callback<&Recorder::OnPing>(&a));
    const Pong pong;
    EXPECT_THROW(wrapper.Invoke(typeid(Pong), &pong), std::bad_cast);

    // A second wrapper around an equal callback stands for the one a caller builds to unsubscribe.
    // Equal wrappers must share a hash code, and comparing with a wrapper of another event type or
    // with null must give false, not fail.
    const EventSystems::CallbackWrapper<Ping> same(Callback<&Recorder::OnPing>(&a));
    const EventSystems::CallbackWrapper<Pong> otherType(Callback<&Recorder::OnPong>(&a));
    EXPECT_TRUE(wrapper.Equals(&same));
    EXPECT_EQ(wrapper.GetHashCode(), same.GetHashCode());
    EXPECT_FALSE(wrapper.Equals(&otherType));
    EXPECT_FALSE(wrapper.Equals(nullptr));
}

#if CLUB_THREAD_CHECKS

struct Listener {
    void OnPing(Ping) {}
};

TEST(GenericEventSystemDeathTest, TheBusAbortsWhenUsedOffTheMainThread)
{
    // In this style the death test runs the test program anew for its child process instead of
    // going on from a plain fork, which suits statements that start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto bus = GenericEventSystem::Create();
    Listener listener;
    const auto subscription = bus->Subscribe(Callback<&Listener::OnPing>(&listener));
    const struct {
        const char* operation;
        std::function<void()> run;
    } cases[] = {
        {"GenericEventSystem::Subscribe", [&] { (void)bus->Subscribe(Callback<&Listener::OnPing>(&listener)); }},
        {"GenericEventSystem::Unsubscribe", [&] { bus->Unsubscribe(Callback<&Listener::OnPing>(&listener)); }},
        {"GenericEventSystem::Trigger", [&] { bus->Trigger(Ping{1}); }},
    };
    for (const auto& c : cases) {
        // The operation runs on a second thread inside the child process, which must die with a
        // message that names the operation. The parent's bus and listener are untouched, so the
        // next row starts from the same state.
        EXPECT_DEATH(std::thread(c.run).join(), std::string(c.operation) + " used off the main thread") << c.operation;
    }
}

#endif

} // namespace
