/*
 * Pins down when a Subscription ends its handlers and when it must leave others alone. The table
 * runs each rule on a bus of its own and compares the calls written to a Log. Later tests cover a
 * subscription that outlives its bus, a reset of Core that replaces the bus, and RedrawOn, which
 * ties one refresh method to several events for a component's life. The thread through all of them
 * is that a handle ends its own subscriptions and never an equal one made separately.
 */
#include "support/CoreFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/GenericEventSystem.h"
#include "core/events/RedrawOn.h"
#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using EventSystems::Callback;
using EventSystems::GenericEventSystem;
using EventSystems::Subscription;

namespace {

struct Ping {
    int value = 0;
};

struct Log {
    std::vector<std::string> calls;
};

struct Hearer {
    std::string name;
    Log* log;
    std::function<void()> onPing;

    void OnPing(Ping ping)
    {
        log->calls.push_back(name + ":" + std::to_string(ping.value));
        if (onPing) onPing();
    }
};

// Subscribes on creation and keeps the subscription as a member, as components do.
struct Holder {
    // Must stay before the subscription: it is built first, because the callback takes its
    // address, and destroyed last, after the subscription has ended.
    Hearer hearer;
    Subscription subscription;

    // The callback points into this object, so a Holder must not be moved or copied once built.
    // Where a case needs to end one early, it keeps it behind a unique_ptr.
    Holder(const std::shared_ptr<GenericEventSystem>& bus, std::string name, Log& log)
        : hearer{std::move(name), &log, {}}, subscription(bus->Subscribe(Callback<&Hearer::OnPing>(&hearer)))
    {}
};

struct EndCase {
    const char* rule;
    std::function<void(const std::shared_ptr<GenericEventSystem>&, Log&)> run;
    std::vector<std::string> expected;
};

const std::vector<EndCase> END_CASES = {
    {"a subscription ends with its holder, and an equal handler subscribed apart stays",
        [](const std::shared_ptr<GenericEventSystem>& bus, Log& log) {
            Hearer shared{"shared", &log, {}};
            const Subscription kept = bus->Subscribe(Callback<&Hearer::OnPing>(&shared));
            {
                // Equal to kept in target and method, yet a subscription of its own. Leaving the
                // block must remove this one and held's, so Ping 2 is heard once by shared.
                const Subscription ending = bus->Subscribe(Callback<&Hearer::OnPing>(&shared));
                const Holder holder(bus, "held", log);
                bus->Trigger(Ping{1});
            }
            bus->Trigger(Ping{2});
        },
        {"shared:1", "shared:1", "held:1", "shared:2"}},
    {"a handler that ends its own subscription acts as an unsubscribe at that moment",
        [](const std::shared_ptr<GenericEventSystem>& bus, Log& log) {
            Holder a(bus, "a", log);
            Holder b(bus, "b", log);
            Holder c(bus, "c", log);
            // Resetting the handle in mid-dispatch has the same effect as Unsubscribe: b moves
            // into a's place and misses Ping 1, then hears Ping 2.
            a.hearer.onPing = [&a] { a.subscription.Reset(); };
            bus->Trigger(Ping{1});
            bus->Trigger(Ping{2});
        },
        {"a:1", "c:1", "b:2", "c:2"}},
    {"a subscription ended before its turn in the dispatch is not called",
        [](const std::shared_ptr<GenericEventSystem>& bus, Log& log) {
            Holder a(bus, "a", log);
            Holder b(bus, "b", log);
            auto c = std::make_unique<Holder>(bus, "c", log);
            // Destroys the whole holder, its Hearer included, while the dispatch that would have
            // reached it is running. A call to c after this would use a freed object.
            a.hearer.onPing = [&c] { c.reset(); };
            bus->Trigger(Ping{1});
        },
        {"a:1", "b:1"}},
    {"an unsubscribe of an equal handler leaves the subscription nothing to end",
        [](const std::shared_ptr<GenericEventSystem>& bus, Log& log) {
            Hearer shared{"shared", &log, {}};
            const Subscription later = [&] {
                Subscription first = bus->Subscribe(Callback<&Hearer::OnPing>(&shared));
                Subscription second = bus->Subscribe(Callback<&Hearer::OnPing>(&shared));
                // Removes the first one: ending `first` then must not take `second` with it.
                bus->Unsubscribe(Callback<&Hearer::OnPing>(&shared));
                // Hands second on to the caller, while first is destroyed as the lambda ends. Its
                // handler is already gone from the bus, so the remaining equal one must survive
                // and hear Ping 1.
                return second;
            }();
            bus->Trigger(Ping{1});
        },
        {"shared:1"}},
    {"after a clear, an old subscription's end leaves the new equal one",
        [](const std::shared_ptr<GenericEventSystem>& bus, Log& log) {
            Hearer shared{"shared", &log, {}};
            Subscription old = bus->Subscribe(Callback<&Hearer::OnPing>(&shared));
            bus->Clear();
            const Subscription renewed = bus->Subscribe(Callback<&Hearer::OnPing>(&shared));
            // What old stood for went with Clear. If ending it looked for an equal handler, it
            // would take renewed away and Ping 1 would be lost.
            old.Reset();
            bus->Trigger(Ping{1});
        },
        {"shared:1"}},
    {"moving keeps the handlers subscribed; assigning ends the ones held before",
        [](const std::shared_ptr<GenericEventSystem>& bus, Log& log) {
            Hearer a{"a", &log, {}};
            Hearer b{"b", &log, {}};
            Subscription first = bus->Subscribe(Callback<&Hearer::OnPing>(&a));
            Subscription moved = std::move(first);
            // After the move, first holds nothing, so resetting it leaves a subscribed and Ping 1
            // is heard.
            first.Reset();
            bus->Trigger(Ping{1});
            // The assignment ends a's subscription before b's is held in its place, so Ping 2
            // reaches b alone.
            moved = bus->Subscribe(Callback<&Hearer::OnPing>(&b));
            bus->Trigger(Ping{2});
            // Unlike assignment, Add keeps what is already held. Handlers run in the order of
            // subscribing, hence "b:3" before "a:3", and the Reset below ends both.
            moved.Add(bus->Subscribe(Callback<&Hearer::OnPing>(&a)));
            bus->Trigger(Ping{3});
            moved.Reset();
            bus->Trigger(Ping{4});
        },
        {"a:1", "b:2", "b:3", "a:3"}},
};

TEST(SubscriptionTest, EndingRules)
{
    for (const EndCase& endCase : END_CASES) {
        SCOPED_TRACE(endCase.rule);
        const auto bus = GenericEventSystem::Create();
        Log log;
        endCase.run(bus, log);
        EXPECT_EQ(log.calls, endCase.expected);
    }
}

TEST(SubscriptionTest, OutlivingItsBusIsHarmless)
{
    Log log;
    auto bus = GenericEventSystem::Create();
    auto holder = std::make_unique<Holder>(bus, "held", log);
    // Kept to ask about the same address before and after the bus is gone: IsOn must turn false
    // with the bus, although the subscription was never reset.
    const auto* raw = bus.get();
    EXPECT_TRUE(holder->subscription.IsOn(raw));
    bus.reset();
    EXPECT_FALSE(holder->subscription.IsOn(raw));
    // Destroys a subscription whose bus no longer exists. It must find nothing to do and not reach
    // into the freed bus.
    holder.reset();
    EXPECT_TRUE(log.calls.empty());
}

class ScopedSubscriptionTest : public CoreFixture {};

TEST_F(ScopedSubscriptionTest, ACoreResetLeavesTheOldSubscriptionsNothingToEnd)
{
    Log log;
    Hearer hearer{"held", &log, {}};
    Subscription old = Core::events->Subscribe(Callback<&Hearer::OnPing>(&hearer));
    // Holds on to the first bus past the reset, so the test can still trigger on it. Ping 2 sent
    // there must not reach renewed, which shows that the reset put another bus in place.
    const auto oldBus = Core::events;
    Core::ResetCore();
    EXPECT_FALSE(old.IsOn(Core::events.get()));
    const Subscription renewed = Core::events->Subscribe(Callback<&Hearer::OnPing>(&hearer));
    old.Reset();
    Core::events->Trigger(Ping{1});
    oldBus->Trigger(Ping{2});
    EXPECT_EQ(log.calls, (std::vector<std::string>{"held:1"}));
}

int redraws = 0;

class BalanceLabel : public platform::engine::Component {
public:
    void Refresh() { ++redraws; }
    void StopListening() { redraw.Reset(); }

protected:
    void Awake() override
    {
        // One handle covers both events, so a single Reset, or the end of the component, stops the
        // refresh for both. Refresh takes no event and has to read whatever it shows by itself.
        redraw = EventSystems::RedrawOn<EventSystems::TeamEconomyBalanceUpdated, EventSystems::LanguageUpdated>(
            this, &BalanceLabel::Refresh);
    }

private:
    Subscription redraw;
};

TEST_F(ScopedSubscriptionTest, RedrawOnRunsTheRefreshOnEachEventWhileItsScreenLives)
{
    redraws = 0;
    platform::engine::Application app;
    auto object = platform::engine::GameObject::Create("Balance");
    platform::engine::Ref<BalanceLabel> label = &object->AddComponent<BalanceLabel>();
    Core::events->Trigger(EventSystems::TeamEconomyBalanceUpdated{});
    Core::events->Trigger(EventSystems::LanguageUpdated{});
    // This event is not in the label's list, so the count stays at the 2 made by the events before
    // it.
    Core::events->Trigger(Ping{});
    EXPECT_EQ(redraws, 2);

    label->StopListening();
    Core::events->Trigger(EventSystems::LanguageUpdated{});
    EXPECT_EQ(redraws, 2);

    // The first label has stopped listening, so a second one is needed to test the end by
    // destruction. It is destroyed without StopListening, and both of its events are tried, one
    // before and one after the frame that frees it.
    auto next = platform::engine::GameObject::Create("Balance");
    next->AddComponent<BalanceLabel>();
    platform::engine::Object::Destroy(next);
    Core::events->Trigger(EventSystems::LanguageUpdated{});
    app.RunFrame(1.0f / 60.0f);
    Core::events->Trigger(EventSystems::TeamEconomyBalanceUpdated{});
    EXPECT_EQ(redraws, 2) << "a destroyed screen redraws no more, before or after it is freed";
}

} // namespace
