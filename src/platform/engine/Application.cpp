/*
 * Builds the engine's services, drives them through frames and takes them down in a fixed order.
 * RunFrame, Advance and Run all lead to Frame; the first two work with a given step, while Run
 * measures the time on the clock. Hooks are called inside a frame and may add or remove hooks
 * there. Quitting starts as a flag, which the end of a frame turns into a single broadcast.
 */
#include "platform/engine/Application.h"
#include "platform/tween/TweenManager.h"

#include "platform/engine/Component.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskPool.h"
#include "platform/engine/ThreadCheck.h"

#include <cassert>

namespace platform::engine {

namespace {
Application* current = nullptr;
}

Application::Application() : Application(std::make_unique<ManualClock>())
{}

// The initialisers run in the members' declaration order and rely on it: the start time needs the
// clock, Lifecycle the routines, and SceneManager the Lifecycle. manualClock stays null for a
// clock of another kind.
Application::Application(std::unique_ptr<Clock> ownClock)
    : clock(std::move(ownClock)),
      manualClock(dynamic_cast<ManualClock*>(clock.get())),
      startSeconds(clock->Now()),
      routines(std::make_unique<RoutineScheduler>(time)),
      lifecycle(std::make_unique<Lifecycle>(*routines)),
      scenes(std::make_unique<SceneManager>(*lifecycle)),
      tasks(std::make_unique<TaskPool>())
{
    assert(current == nullptr && "one Application at a time");
    current = this;
    ThreadCheck::BindToCurrentThread();
    MainThread::Clear();
}

Application::~Application()
{
    // Workers first, so nothing posts into the queue while it is cleared.
    tasks.reset();
    MainThread::Clear();
    scenes->UnloadEverything();
    routines->Reap();
    // Dropped before the other attachments: a released tween callback may hold what they serve.
    tween::TweenManager::Of(*this).Reset();
    // Newest first: a later attachment may lean on an earlier one.
    while (!attachments.empty()) attachments.pop_back();
    // Cleared last, so that code run by the steps above can still call Current.
    current = nullptr;
}

Application& Application::Current()
{
    assert(current != nullptr && "no Application running");
    return *current;
}

void Application::RunFrame(float deltaSeconds)
{
    if (manualClock != nullptr) {
        manualClock->Advance(deltaSeconds);
    }
    Frame(deltaSeconds);
}

void Application::Advance(double seconds)
{
    // Half a microsecond of slack keeps sums of float steps from dropping a frame.
    constexpr double SLACK = 5e-7;
    pendingSeconds += seconds;
    // With the default step, 0.05 seconds run three frames: the float step is slightly above 1/60,
    // so the third is reached only through the slack. The step must be positive, or the loop never
    // ends.
    while (pendingSeconds + SLACK >= fixedStep) {
        pendingSeconds -= fixedStep;
        RunFrame(fixedStep);
    }
    // The slack can leave a tiny debt, which is dropped rather than carried into the next call.
    if (pendingSeconds < 0.0) {
        pendingSeconds = 0.0;
    }
}

void Application::Run(long maxFrames, float framesPerSecond)
{
    const double period = 1.0 / framesPerSecond;
    double last = clock->Now();
    double next = last;
    for (long frames = 0; !quitDelivered && (maxFrames < 0 || frames < maxFrames); ++frames) {
        double now = clock->Now();
        // Measured from frame start to frame start, so it includes the sleep; the first delta is
        // close to zero.
        Frame(static_cast<float>(now - last));
        last = now;
        next += period;
        // A late frame does not make the next ones rush to catch up.
        if (next < clock->Now()) {
            next = clock->Now();
        }
        clock->SleepUntil(next);
    }
    // Matters when the frame limit ended the loop; after a quit request the broadcast has already
    // gone out and this does nothing.
    DeliverQuit();
}

void Application::Frame(float deltaSeconds)
{
    time.BeginFrame(deltaSeconds, clock->Now() - startSeconds);
    MainThread::Drain();
    scenes->Step();
    RunHooks(FramePhase::BEFORE_UPDATE);
    lifecycle->RunStarts();
    lifecycle->RunUpdates();
    routines->ResumeFrameWaits();
    tween::TweenManager::Of(*this).Update(time.DeltaTime(), time.UnscaledDeltaTime());
    RunHooks(FramePhase::AFTER_UPDATE);
    lifecycle->RunLateUpdates();
    RunHooks(FramePhase::AFTER_LATE_UPDATE);
    routines->ResumeEndOfFrame();
    lifecycle->FlushDestroyed();
    // Cleared after the hooks and updates, so they all see a press made before the frame or by an
    // earlier step of it.
    backKeyPressed = false;
    if (quitRequested.load()) {
        DeliverQuit();
    }
}

Application::HookId Application::AddFrameHook(FramePhase phase, std::function<void(const Time&)> hook)
{
    hooks.push_back(Hook{nextHookId, phase, std::move(hook)});
    return nextHookId++;
}

void Application::RemoveFrameHook(HookId id)
{
    // Emptying fn stops the hook at once, even later in the same pass. Erasing waits until no pass
    // is running, because RunHooks walks the vector by index.
    for (auto& hook : hooks) {
        if (hook.id == id) {
            hook.fn = nullptr;
        }
    }
    if (hookDepth == 0) {
        std::erase_if(hooks, [](const Hook& hook) { return !hook.fn; });
    }
}

void Application::RunHooks(FramePhase phase)
{
    ++hookDepth;
    // The count is taken once, so a hook added during the pass first runs in a later one. Indexing
    // also holds if that addition reallocates the vector.
    for (std::size_t i = 0, n = hooks.size(); i < n; ++i) {
        if (hooks[i].phase == phase && hooks[i].fn) {
            auto fn = hooks[i].fn; // the hook may remove itself
            fn(time);
        }
    }
    --hookDepth;
    if (hookDepth == 0) {
        std::erase_if(hooks, [](const Hook& hook) { return !hook.fn; });
    }
}

void Application::SetPaused(bool value)
{
    if (paused == value) {
        return;
    }
    // Stored before the broadcast, so a component that asks IsPaused sees the new value.
    paused = value;
    lifecycle->Broadcast([value](Component& component) { component.OnApplicationPause(value); });
}

void Application::SetFocused(bool value)
{
    if (focused == value) {
        return;
    }
    focused = value;
    lifecycle->Broadcast([value](Component& component) { component.OnApplicationFocus(value); });
}

void Application::DeliverQuit()
{
    if (quitDelivered) {
        return;
    }
    // Set before the broadcast, so a nested call cannot deliver the quit twice.
    quitDelivered = true;
    // Makes QuitRequested true also when the frame limit ended the run.
    quitRequested.store(true);
    lifecycle->Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

} // namespace platform::engine
