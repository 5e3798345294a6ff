/*
 * Drives an Application frame by frame and checks what its components get to see: events, the back
 * key, the order of steps within a frame, scaled time and the end of the run loop. Recorder
 * components write their callbacks into a shared log, which is compared with the expected
 * sequence. The last test covers the seeded random numbers.
 */
#include "Recorder.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform::engine;
using engine_test::Log;
using engine_test::Recorder;

namespace {

// One recorder that should hear events and two that should not: one on an inactive object, one
// disabled itself. The log is declared before the application, so it is still there if recorders
// write to it during shutdown.
struct Audience {
    Log log;
    Application app;

    Audience()
    {
        auto quiet = [](Recorder& r) { r.logFrames = false; };
        quiet(GameObject::Create("Active")->AddComponent<Recorder>(log, "active"));
        GameObject& inactive = *GameObject::Create("Inactive");
        inactive.AddComponent<Recorder>(log, "inactive");
        inactive.SetActive(false);
        auto& disabled = GameObject::Create("Disabled")->AddComponent<Recorder>(log, "disabled");
        disabled.SetEnabled(false);
        // Gets the start callbacks out of the way, so that the log holds just what a case raises.
        app.RunFrame(0.1f);
        log.clear();
    }
};

} // namespace

TEST(Application, EventsReachOnlyActiveEnabledComponents)
{
    struct Case {
        const char* name;
        std::function<void(Application&)> raise;
        Log expected;
    };
    const Case cases[] = {
        {"pause and resume",
            [](Application& a) {
                a.SetPaused(true);
                // Pausing twice is a single change of state, so one Pause is expected.
                a.SetPaused(true);
                a.SetPaused(false);
            },
            {"active.Pause", "active.Resume"}},
        {"focus lost and regained",
            [](Application& a) {
                a.SetFocused(false);
                a.SetFocused(true);
            },
            {"active.Blur", "active.Focus"}},
        {"quit is delivered once, at the end of the frame",
            [](Application& a) {
                // Quit only makes a request: the event comes with the next frame, and the frame
                // after that must not repeat it.
                a.Quit();
                a.RunFrame(0.1f);
                a.RunFrame(0.1f);
            },
            {"active.Quit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Audience audience;
        c.raise(audience.app);
        EXPECT_EQ(audience.log, c.expected);
    }
}

TEST(Application, BackKeyReadsPressedForOneFrame)
{
    Log log;
    Application app;
    std::vector<bool> seen;
    auto& reader = GameObject::Create("Reader")->AddComponent<Recorder>(log, "r");
    reader.onUpdate = [&](Recorder&) { seen.push_back(app.BackKeyPressedThisFrame()); };
    app.RunFrame(0.1f);
    // Set between two frames, the key is seen by the next one and is gone in the one after.
    app.SetBackKeyPressed();
    app.RunFrame(0.1f);
    app.RunFrame(0.1f);
    // The input layer sets it from its hook before Update.
    auto hook = app.AddFrameHook(FramePhase::BEFORE_UPDATE, [&](const Time&) { app.SetBackKeyPressed(); });
    app.RunFrame(0.1f);
    app.RemoveFrameHook(hook);
    app.RunFrame(0.1f);
    // One entry per frame: before the key, with the key, after it, with the hook, and with the
    // hook removed.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false}));
}

TEST(Application, FrameRunsItsStepsInOrder)
{
    Log log;
    Application app;
    auto& recorder = GameObject::Create("R")->AddComponent<Recorder>(log, "r");
    recorder.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        // Destroyed during its own update, the component still goes through the rest of the frame:
        // OnDisable and OnDestroy come after the render hook.
        Object::Destroy(self);
    };
    // The hooks are added in the reverse of the order they run in, so the phase has to decide and
    // not the order of registration.
    app.AddFrameHook(FramePhase::AFTER_LATE_UPDATE, [&](const Time&) { log.push_back("render"); });
    app.AddFrameHook(FramePhase::AFTER_UPDATE, [&](const Time&) { log.push_back("tweens"); });
    app.AddFrameHook(FramePhase::BEFORE_UPDATE, [&](const Time&) { log.push_back("input"); });
    MainThread::Post([&] { log.push_back("queue"); });
    // Drops what creating the recorder may have logged; the posted work has not run yet.
    log.clear();
    app.RunFrame(0.1f);
    EXPECT_EQ(log, (Log{"queue", "input", "r.Start", "r.Update", "tweens", "render", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Application, TimeFollowsTheScaleAndTheManualClock)
{
    Application app;
    Time& time = app.GetTime();
    app.Advance(0.5);
    // Advance runs frames of 1/60 s, so half a second is 30 of them.
    EXPECT_EQ(time.FrameCount(), 30u);
    time.SetTimeScale(2.0f);
    app.Advance(0.5 + 1.0 / 120.0); // the half step carries over
    // 30.5 steps give 30 frames; the remaining half joins the next half step to make frame 61.
    EXPECT_EQ(time.FrameCount(), 60u);
    app.Advance(1.0 / 120.0);
    EXPECT_EQ(time.FrameCount(), 61u);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 2.0f / 60.0f);
    EXPECT_NEAR(time.UnscaledTime(), 61.0 / 60.0, 1e-6);
    // 30 frames at scale 1 give 0.5 s, and the 31 frames at scale 2 count double.
    EXPECT_NEAR(time.ScaledTime(), 0.5 + 2.0 * 31.0 / 60.0, 1e-6);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 61.0 / 60.0, 1e-6);

    time.SetTimeScale(0.0f);
    // At scale 0 game time stands still while unscaled time goes on.
    app.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.25f);
}

TEST(Application, PacedLoopEndsAfterItsFramesOrOnQuit)
{
    {
        Log log;
        Application app;
        GameObject::Create("Q")->AddComponent<Recorder>(log, "q").logFrames = false;
        app.Run(5, 60.0f);
        EXPECT_EQ(app.GetTime().FrameCount(), 5u);
        // Five frames at 60 per second take 5/60 s on the application's own clock, and the loop
        // delivers Quit at its end though nobody asked for it.
        EXPECT_NEAR(app.GetClock().Now(), 5.0 / 60.0, 1e-9) << "paced on the clock";
        EXPECT_EQ(log.back(), "q.Quit");
    }
    {
        Log log;
        Application app;
        auto& quitter = GameObject::Create("Q")->AddComponent<Recorder>(log, "q");
        quitter.onUpdate = [&](Recorder&) {
            // Run has no frame limit here, so the request made in the third frame is what ends the
            // loop, once that frame is complete.
            if (app.GetTime().FrameCount() == 3) {
                app.Quit();
            }
        };
        app.Run();
        EXPECT_EQ(app.GetTime().FrameCount(), 3u);
        EXPECT_EQ(log.back(), "q.Quit");
    }
}

TEST(Random, RangeStaysInBoundsAndRepeatsWithTheSeed)
{
    Random::Seed(7);
    std::vector<int> first;
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 200; ++i) {
        // The upper bound is excluded: the draws are 1 to 4, and both ends have to turn up within
        // 200 tries.
        int tip = Random::Range(1, 5);
        ASSERT_GE(tip, 1);
        ASSERT_LT(tip, 5);
        sawLow = sawLow || tip == 1;
        sawHigh = sawHigh || tip == 4;
        first.push_back(tip);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    Random::Seed(7);
    for (int expected : first) {
        ASSERT_EQ(Random::Range(1, 5), expected);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
}
