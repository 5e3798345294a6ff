/*
 * Runs the countdown label, its variant with a progress bar and the bar's colours on a simulated
 * clock. The fixture derives the device time from the app's unscaled time and sets the server an
 * hour behind, so frames move both clocks together and a finish given relative to ServerNow is
 * exact. Make builds a node with a label and a countdown; ConfigureAndStart shows the first text
 * at once, and later texts come as frames are advanced. The onZero callback counts into reached,
 * which tells whether the end was reported, and how often.
 */
#include "support/FramePump.h"
#include "support/LogAssertions.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "core/time/DateUtils.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Slider.h"
#include "ui/countdowns/BarFillController.h"
#include "ui/countdowns/BarFillCounterDown.h"
#include "ui/countdowns/CounterDown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

using namespace std::chrono_literals;
using platform::engine::GameObject;
using platform::engine::Instantiate;
using platform::engine::Node;
using platform::engine::Ref;
using platform::gui::Label;

namespace {

// Server time runs an hour behind the device, so a countdown that read the device clock shows it.
constexpr DateTime DEVICE_START{std::chrono::local_days{std::chrono::year{2026} / 3 / 14} + 12h};
constexpr auto SERVER_BEHIND = 1h;

class CounterDownTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The expected day texts, such as "2 days", are English, so the language is loaded before
        // a countdown is made.
        LoadEnglish();
        DateUtils::serverDiff = SERVER_BEHIND;
        // The source reads the app's time on each call, so time stands still until a test runs
        // frames. The cast drops fractions of a millisecond: 0.0167 s reads as 16 ms.
        platform::device::LocalClock::SetSource([this] {
            return DEVICE_START
                + std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::duration<double>(app.GetTime().UnscaledTime()));
        });
    }

    DateTime ServerNow() const { return Core::dateUtils->GetServerNowTime(); }

    // The configure function sets fields while the node is built, so they are in place before
    // ConfigureAndStart formats the first text.
    template <typename T = CounterDown>
    Ref<T> Make(std::function<void(T&)> configure = [](T&) {})
    {
        Ref<GameObject> object = Instantiate(Node("Countdown").Add<Label>().Add<T>(configure));
        return object->GetComponent<T>();
    }

    static std::string Shown(const CounterDown& countdown) { return countdown.timer->Text(); }

    // The remote switch answers its built-in default, on, once the configuration is initialised.
    void StartTutorial()
    {
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true);
        Core::configuration->Initialize();
        // The fetch may need some frames to finish. A failed ASSERT ends only this helper, so the
        // calling test would go on.
        ASSERT_TRUE(testsupport::PumpFramesUntil(app, [] { return Core::configuration->IsFetched(); }));
        ASSERT_TRUE(Core::configuration->ShouldShowTutorial());
    }

    // Shared by all countdowns of one test, so a test that loops over cases and expects a count
    // per case has to reset it.
    int reached = 0;
    std::function<void()> onZero = [this] { ++reached; };
};

TEST_F(CounterDownTest, TextsAroundTheirBoundaries)
{
    struct Case {
        const char* label;
        DateTime::duration left;
        bool upTo48h;
        bool onlyDays;
        const char* text;
    };
    // Fractions of a second are dropped, so 1100 ms reads 00:01, and an hours part of zero is left
    // out: 24 h gives "1 day 00:00" but 25 h gives "1 day 01:00:00". The 48-hour mode counts hours
    // on past 24 and turns to days at 48. The day-only mode still shows the time at one day; at
    // three days it leaves the label with its trailing space.
    const Case cases[] = {
        {"just over a second", 1100ms, false, false, "00:01"},
        {"a minute", 60s, false, false, "01:00"},
        {"a second short of an hour", 59min + 59s, false, false, "59:59"},
        {"an hour", 1h, false, false, "01:00:00"},
        {"a second short of a day", 23h + 59min + 59s, false, false, "23:59:59"},
        {"a day", 24h, false, false, "1 day 00:00"},
        {"a day and an hour", 25h, false, false, "1 day 01:00:00"},
        {"a day, in 48-hour mode", 24h + 5s, true, false, "24:00:05"},
        {"a second short of two days, in 48-hour mode", 47h + 59min + 59s, true, false, "47:59:59"},
        {"two days, in 48-hour mode", 48h + 1s, true, false, "2 days 00:01"},
        {"one day, day label only", 25h, false, true, "1 day 01:00:00"},
        {"three days, day label only", 72h + 30min, false, true, "3 days "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto countdown = Make<CounterDown>([&c](CounterDown& d) {
            d.showUpTo48h = c.upTo48h;
            d.showOnlyDaysLabel = c.onlyDays;
        });
        // No frame runs in this test, so the text is the one set by the call itself, with exactly
        // c.left remaining.
        countdown->ConfigureAndStart(ServerNow() + c.left, onZero);
        EXPECT_EQ(Shown(*countdown), c.text);
    }
    EXPECT_EQ(reached, 0);
}

TEST_F(CounterDownTest, CountsDownEveryTickAndCallsBackOnceNearZero)
{
    auto countdown = Make();
    countdown->ConfigureAndStart(ServerNow() + 10s, onZero);
    EXPECT_EQ(Shown(*countdown), "00:10");

    // About 9.05 s are left, and dropping the fraction gives 9.
    Advance(0.95);
    EXPECT_EQ(Shown(*countdown), "00:09");
    // Some 0.25 s are left: the whole seconds already read zero, but the end has not been reported
    // and the countdown still counts as running.
    Advance(8.8);
    EXPECT_EQ(Shown(*countdown), "00:00");
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(countdown->IsConfiguredAndEnabled());

    Advance(0.3);
    EXPECT_EQ(reached, 1);
    // Leaves a moment between the callback and the countdown giving up its configured state; the
    // long advance after it shows that no second call follows.
    Advance(0.2);
    EXPECT_FALSE(countdown->IsConfiguredAndEnabled());
    Advance(5.0);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(Shown(*countdown), "00:00");
}

TEST_F(CounterDownTest, AFinishUnderASecondAwayOrPastIsReachedAtOnce)
{
    // The values are all written in milliseconds because a braced list in a range-for must deduce
    // one type; the last is two hours.
    for (const DateTime::duration left : {500ms, 0ms, -3000ms, -7200000ms}) {
        SCOPED_TRACE(left.count());
        reached = 0;
        auto countdown = Make();
        // Stderr is captured around this one call, as the message is logged while configuring. The
        // callback comes inside the call too: reached is 1 before a frame has run.
        testing::internal::CaptureStderr();
        countdown->ConfigureAndStart(ServerNow() + left, onZero);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(LoggedOutsideProduction(log, "[Counter Down] You are setting a timmer below zero."));
        EXPECT_EQ(Shown(*countdown), "00:00");
        EXPECT_EQ(reached, 1);
        Advance(1.0);
        EXPECT_EQ(reached, 1);
        EXPECT_FALSE(countdown->IsConfiguredAndEnabled());
    }
}

// A past target shows the zero text, never what is left of a negative span.
TEST_F(CounterDownTest, APastTargetShowsZero)
{
    struct Case {
        const char* label;
        bool tutorial;
        DateTime::duration left;
        double frame;
    };
    // The day and an hour past would show up as a day text if the negative span were formatted. In
    // the last case one frame of 7200 s carries a target 2 s ahead to almost two hours past, with
    // no tick in between.
    const Case cases[] = {
        {"frozen during the tutorial, two hours past", true, -2h, 0.0},
        {"frozen during the tutorial, a day and an hour past", true, -25h, 0.0},
        {"a frame longer than the time left", false, 2s, 7200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.tutorial) StartTutorial();
        auto countdown = Make();
        countdown->ConfigureAndStart(ServerNow() + c.left, onZero);
        if (c.frame > 0.0) app.RunFrame(static_cast<float>(c.frame));
        EXPECT_EQ(Shown(*countdown), "00:00");
        // Switched off again so that the last case runs outside the tutorial, although the
        // configuration stays initialised.
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
    }
}

TEST_F(CounterDownTest, DuringTheTutorialTheTimeIsShownOnceAndNeverCallsBack)
{
    StartTutorial();
    auto countdown = Make();
    countdown->ConfigureAndStart(ServerNow() + 3s, onZero);
    EXPECT_EQ(Shown(*countdown), "00:03");
    // Goes well beyond the 3 s finish, so a countdown that was still ticking would have changed
    // its text and called back.
    Advance(10.0);
    EXPECT_EQ(Shown(*countdown), "00:03");
    EXPECT_EQ(reached, 0);
}

TEST_F(CounterDownTest, TheSameFinishAgainKeepsTheRunningCountdownAndItsCallback)
{
    auto countdown = Make();
    const DateTime finish = ServerNow() + 2s;
    countdown->ConfigureAndStart(finish, onZero);
    Advance(1.0);
    int other = 0;
    // The finish equals the one already running, so the call changes nothing and the new callback
    // is not taken over.
    countdown->ConfigureAndStart(finish, [&other] { ++other; });
    Advance(2.0);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(other, 0);

    // Once reached it is no longer running: the same finish configures it anew.
    countdown->ConfigureAndStart(finish, [&other] { ++other; });
    EXPECT_EQ(other, 1);
}

TEST_F(CounterDownTest, DisablingStopsItAndEnablingRestartsFromTheStoredFinish)
{
    auto countdown = Make();
    countdown->ConfigureAndStart(ServerNow() + 5s, onZero);
    // The finish passes during the ten seconds, yet the label keeps the 00:05 it had when the
    // countdown was disabled.
    countdown->SetEnabled(false);
    Advance(10.0);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(Shown(*countdown), "00:05");

    // The stored finish is about five seconds past by now, so enabling reports the end at once,
    // before another frame runs.
    countdown->SetEnabled(true);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(Shown(*countdown), "00:00");
}

TEST_F(CounterDownTest, ACallbackThatStartsANewCountdownKeepsItRunning)
{
    auto countdown = Make();
    Ref<CounterDown> self = countdown;
    // The callback restarts its own countdown, so whatever the countdown does after calling back
    // must not clear the state just configured. Only the first call restarts it; the second
    // countdown gets the plain onZero, which brings reached to 2.
    countdown->ConfigureAndStart(ServerNow() + 1500ms, [this, self] {
        ++reached;
        if (reached == 1) self->ConfigureAndStart(ServerNow() + 3s, onZero);
    });
    Advance(1.6);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(countdown->IsConfiguredAndEnabled());
    // The restart came a fraction of a second earlier, so a little under 3 s are left and the text
    // reads 2.
    EXPECT_EQ(Shown(*countdown), "00:02");
    Advance(3.0);
    EXPECT_EQ(reached, 2);
}

TEST_F(CounterDownTest, TheDescriptionFormatFollowsTheLanguage)
{
    Core::localizationManager->LoadStrings(R"({"ends_in": "Ends in {0}"})");
    // The text for the key is a format whose {0} takes the time, so 90 s become "Ends in 01:30".
    auto countdown = Make<CounterDown>([](CounterDown& d) {
        d.hasEmbededDescription = true;
        d.desciptionFormatKey = "ends_in";
    });
    countdown->ConfigureAndStart(ServerNow() + 90s, onZero);
    EXPECT_EQ(Shown(*countdown), "Ends in 01:30");

    // Loading a language announces it.
    Core::localizationManager->LoadStrings(R"({"ends_in": "Termina en {0}"})");
    // About 89.8 s are left, so the renewed text shows the new language and a time one second
    // lower.
    Advance(0.2);
    EXPECT_EQ(Shown(*countdown), "Termina en 01:29");
}

class BarFillCounterDownTest : public CounterDownTest {
protected:
    Ref<BarFillCounterDown> MakeBar()
    {
        Ref<GameObject> object = Instantiate(
            Node("Bar", {Node("Slider").Add<platform::gui::Slider>()}).Add<Label>().Add<BarFillCounterDown>());
        auto bar = object->GetComponent<BarFillCounterDown>();
        // The slider sits on a child node and is assigned by hand, before a test configures the
        // bar.
        bar->sliderCounter = object->Find("Slider")->GetComponent<platform::gui::Slider>();
        return bar;
    }
};

TEST_F(BarFillCounterDownTest, TheBarFillsFromStartToFinishInEitherOrder)
{
    struct Case {
        const char* label;
        DateTime::duration startFromNow;
        DateTime::duration finishFromNow;
        float fill;
    };
    // The fill is the share of the interval that has passed: from 1 h ago to 3 h ahead is 1 of 4
    // hours, 0.25. Start and finish may be swapped, the share stays within 0 and 1, and an
    // interval of zero length counts as full instead of dividing by zero.
    const Case cases[] = {
        {"halfway", -3h, 3h, 0.5f},
        {"given the wrong way round", 3h, -3h, 0.5f},
        {"a quarter", -1h, 3h, 0.25f},
        {"finished", -6h, -1h, 1.0f},
        {"not started: empty, never below", 1h, 2h, 0.0f},
        {"no interval", 0h, 0h, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto bar = MakeBar();
        const DateTime now = ServerNow();
        // The finish comes first and the start last. There is no callback, so a bar that is
        // already finished has to cope with an empty one.
        bar->ConfigureAndStart(now + c.finishFromNow, nullptr, now + c.startFromNow);
        // The wait hardly moves the fill: 0.35 s of a four-hour interval is about 0.00002, far
        // inside the tolerance.
        Advance(0.35);
        EXPECT_NEAR(bar->sliderCounter->Value(), c.fill, 0.001f);
    }
}

TEST_F(BarFillCounterDownTest, TicksEveryHalfSecond)
{
    auto bar = MakeBar();
    bar->ConfigureAndStart(ServerNow() + 10s, onZero, ServerNow());
    // Only 9.6 s are left, but the text still reads 10 because the half-second tick has not come;
    // 0.2 s later it has.
    Advance(0.4);
    EXPECT_EQ(Shown(*bar), "00:10");
    Advance(0.2);
    EXPECT_EQ(Shown(*bar), "00:09");
}

TEST_F(CounterDownTest, BarColoursFollowTheRangeOfTheValue)
{
    const auto low = platform::render::Color::Rgb(0xFF0000);
    const auto lowBack = platform::render::Color::Rgb(0x330000);
    const auto high = platform::render::Color::Rgb(0x00FF00);
    const auto highBack = platform::render::Color::Rgb(0x003300);
    // The slider's upper bound is raised to 100 so that the values of the cases fit the ranges
    // below.
    Ref<GameObject> object
        = Instantiate(Node("Bar", {Node("Back").Add<platform::gui::Image>(), Node("Fill").Add<platform::gui::Image>()})
                          .Add<platform::gui::Slider>([](platform::gui::Slider& s) { s.maxValue = 100.0f; })
                          .Add<BarFillController>());
    auto bar = object->GetComponent<BarFillController>();
    // The ranges meet at 20, and the cases show that 20 belongs to the upper one, 19.5 to the
    // lower, and that the end of the last range, 100, still has a colour.
    bar->rangeColors = {{0.0f, 20.0f, low, lowBack}, {20.0f, 100.0f, high, highBack}};
    bar->sliderBackgroundImage = object->Find("Back")->GetComponent<platform::gui::Image>();
    bar->sliderFillImage = object->Find("Fill")->GetComponent<platform::gui::Image>();

    struct Case {
        float value;
        bool forced;
        platform::render::Color fill;
        platform::render::Color back;
    };
    const Case cases[] = {
        {10.0f, false, low, lowBack},
        {20.0f, true, high, highBack},
        {19.5f, false, low, lowBack},
        {100.0f, true, high, highBack},
    };
    // The cases share one bar and alternate between the ranges, so both colours have to change
    // each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        bar->SetFillValue(c.value, c.forced);
        // A forced value must be in place after a single frame; an unforced one is given a quarter
        // of a second to get there.
        Advance(c.forced ? 1.0 / 60.0 : 0.25);
        EXPECT_FLOAT_EQ(bar->slider->Value(), c.value);
        EXPECT_EQ(bar->sliderFillImage->color, c.fill);
        EXPECT_EQ(bar->sliderBackgroundImage->color, c.back);
    }
}

} // namespace
