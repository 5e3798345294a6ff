/*
 * Checks when coroutine routines resume, how they nest and what ends them early. A routine is
 * started on a host component, writes to a log before and after each wait, and is driven by frames
 * of a fixed step, so the frame number in the log tells exactly when it resumed. A guard object
 * inside the coroutine reports whether its suspended frame was really freed. The host's own
 * callbacks go to a separate log to keep the two apart.
 */
#include "Recorder.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/RoutineWait.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform::engine;
using engine_test::Log;
using engine_test::Recorder;

namespace {

// Seconds per frame, so a wait in seconds turns into a whole number of frames to expect.
constexpr float STEP = 0.1f;

// Proves the coroutine frame was destroyed: its destructor runs with the frame.
struct FrameGuard {
    explicit FrameGuard(bool& destroyed) : destroyed(destroyed) {}
    ~FrameGuard() { destroyed = true; }
    bool& destroyed;
};

// The wait is taken by value, so the coroutine owns it across the suspension. The log and the flag
// are references and must outlive the routine.
Routine WaitThenLog(Log& log, RoutineWait wait, bool& destroyed)
{
    FrameGuard guard(destroyed);
    log.push_back("before");
    co_await std::move(wait);
    // Adds the frame number to the entry, so resuming one frame early or late changes the text.
    log.push_back("after f" + std::to_string(Time::Current().FrameCount()));
}

Routine Steps(Log& log, int frames)
{
    // With frames at 0 the body never waits and runs straight to its end, which tests awaiting a
    // routine that doesn't suspend.
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    log.push_back("inner done f" + std::to_string(Time::Current().FrameCount()));
}

Routine Outer(Log& log)
{
    log.push_back("outer start");
    co_await Steps(log, 2);
    co_await Steps(log, 0);
    log.push_back("outer done f" + std::to_string(Time::Current().FrameCount()));
}

Routine DestroysItsOwner(Component& owner, Log& log, bool& destroyed)
{
    FrameGuard guard(destroyed);
    co_await NextFrame();
    // Asks for the destruction of the object this very coroutine runs on. Execution carries on to
    // the next wait, and the last line must never be reached.
    Object::Destroy(owner.GetGameObject());
    log.push_back("asked");
    co_await NextFrame();
    log.push_back("resumed after destroy");
}

// Order matters: the logs come before the application because teardown may still write to them,
// and the object and host come after it because they live in it.
struct Fixture {
    Log log;
    Log hostLog;
    Application app;
    GameObject& object = *GameObject::Create("Host");
    Recorder& host = object.AddComponent<Recorder>(hostLog, "host");

    Fixture() { host.logFrames = false; }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            app.RunFrame(STEP);
        }
    }
};

} // namespace

TEST(Routine, EachWaitResumesInItsFrame)
{
    bool flag = false;
    struct Case {
        const char* name;
        std::function<RoutineWait()> wait;
        float timeScale;
        const char* resumedAt;
    };
    // Routines begin in frame 1, so the expected frame is 1 plus the wait. 0.3 scaled seconds at
    // half speed gain 0.05 a frame and take 6 frames, giving f7. Real seconds gain 0.1 even at
    // time scale 0 and take 3, giving f4. The condition turns true just before frame 4 and is seen
    // in that frame.
    const Case cases[] = {
        {"next frame", [] { return NextFrame(); }, 1.0f, "after f2"},
        {"end of this frame", [] { return EndOfFrame(); }, 1.0f, "after f1"},
        {"scaled seconds follow the time scale", [] { return WaitForSeconds(0.3); }, 0.5f, "after f7"},
        {"zero seconds still wait a frame", [] { return WaitForSeconds(0.0); }, 1.0f, "after f2"},
        {"real seconds ignore the time scale", [] { return WaitForSecondsRealtime(0.3); }, 0.0f, "after f4"},
        {"condition is checked once per frame", [&flag] { return WaitUntil([&flag] { return flag; }); }, 1.0f,
            "after f4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Shared by reference with the condition case, so it is reset before each run.
        flag = false;
        bool destroyed = false;
        f.app.GetTime().SetTimeScale(c.timeScale);
        // Started during Update of frame 1, as game code does.
        f.host.onUpdate = [&](Recorder& self) {
            self.onUpdate = nullptr;
            self.StartRoutine(WaitThenLog(f.log, c.wait(), destroyed));
        };
        // Ten frames are more than the longest wait needs, so a routine that resumed twice would
        // show up as an extra entry.
        for (int frame = 1; frame <= 10; ++frame) {
            if (frame == 4) {
                flag = true;
            }
            f.Frames(1);
        }
        EXPECT_EQ(f.log, (Log{"before", c.resumedAt}));
        EXPECT_TRUE(destroyed);
    }
}

TEST(Routine, EndOfFrameRunsAfterLateUpdateAndRendering)
{
    Fixture f;
    f.app.AddFrameHook(FramePhase::AFTER_LATE_UPDATE, [&](const Time&) { f.log.push_back("render"); });
    bool destroyed = false;
    // Started before any frame, so "before" is logged at once and the rest waits for the end of
    // frame 1, behind both hooks. The tweens hook is added last yet logs first, since the phase
    // decides and not the order of adding.
    f.host.StartRoutine(WaitThenLog(f.log, EndOfFrame(), destroyed));
    f.app.AddFrameHook(FramePhase::AFTER_UPDATE, [&](const Time&) { f.log.push_back("tweens"); });
    f.Frames(1);
    EXPECT_EQ(f.log, (Log{"before", "tweens", "render", "after f1"}));
}

TEST(Routine, NestedRoutinesRunToTheirEndBeforeTheCallerContinues)
{
    Fixture f;
    f.host.StartRoutine(Outer(f.log));
    f.Frames(4);
    // The first inner routine waits for frames 1 and 2. The second has nothing to wait for, so it
    // and the outer routine finish within frame 2 without losing a frame.
    EXPECT_EQ(f.log, (Log{"outer start", "inner done f2", "inner done f2", "outer done f2"}));
    EXPECT_EQ(f.app.GetRoutines().Count(), 0u);
}

TEST(Routine, EndsWithoutResumingWhenItsOwnerGoes)
{
    struct Case {
        const char* name;
        std::function<void(Fixture&)> end;
    };
    const Case cases[] = {
        {"component destroyed", [](Fixture& f) { Object::Destroy(f.host); }},
        {"object destroyed", [](Fixture& f) { Object::Destroy(f.object); }},
        {"object deactivated, even when active again",
            [](Fixture& f) {
                f.object.SetActive(false);
                // Becoming active again must not revive the routine, because the deactivation has
                // already ended it.
                f.object.SetActive(true);
            }},
        {"parent deactivated",
            [](Fixture& f) {
                GameObject& parent = *GameObject::Create("Parent");
                f.object.SetParent(&parent);
                parent.SetActive(false);
            }},
        {"stopped", [](Fixture& f) { f.host.StopAllRoutines(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        bool destroyed = false;
        // Still waiting after one frame of 0.1 seconds, so each case ends it while suspended. The
        // five further frames go well past 0.25 seconds and would reveal a routine that resumed
        // anyway.
        f.host.StartRoutine(WaitThenLog(f.log, WaitForSeconds(0.25), destroyed));
        f.Frames(1);
        c.end(f);
        f.Frames(5);
        EXPECT_EQ(f.log, (Log{"before"}));
        EXPECT_TRUE(destroyed) << "the suspended frame is destroyed";
        // A routine that ended early must also leave the scheduler, not just stop resuming.
        EXPECT_EQ(f.app.GetRoutines().Count(), 0u);
    }
}

TEST(Routine, ARoutineMayDestroyItsOwnObject)
{
    Fixture f;
    bool destroyed = false;
    f.host.StartRoutine(DestroysItsOwner(f.host, f.log, destroyed));
    f.Frames(4);
    EXPECT_EQ(f.log, (Log{"asked"}));
    // The owner really went through its destruction, so the missing last entry isn't due to the
    // object still waiting for it.
    EXPECT_EQ(f.hostLog.back(), "host.OnDestroy");
    EXPECT_TRUE(destroyed);
}

TEST(Routine, IsNotStartedOnAnInactiveObject)
{
    Fixture f;
    f.object.SetActive(false);
    bool destroyed = false;
    // Refused outright rather than postponed: not even "before" is logged, and activating the
    // object afterwards doesn't start it.
    f.host.StartRoutine(WaitThenLog(f.log, NextFrame(), destroyed));
    f.object.SetActive(true);
    f.Frames(2);
    EXPECT_TRUE(f.log.empty());
}
