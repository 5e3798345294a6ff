#pragma once

#include "platform/engine/FramePhase.h"
#include "platform/engine/Time.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::engine {

class Clock;
class Lifecycle;
class ManualClock;
class RoutineScheduler;
class SceneManager;
class TaskPool;

// Owns the frame loop and the engine's state. One frame, in order:
//   1. time advances (frame count, deltas)
//   2. the main-thread queue is drained (work posted by other threads and worker continuations)
//   3. scene step: async loads advance, ready loads activate, unloads happen
//   4. BEFORE_UPDATE hooks (input)
//   5. Start for components enabled since the last pass
//   6. Update
//   7. routines waiting for the next frame, seconds or a condition resume
//   8. the application's tween manager advances, then AFTER_UPDATE hooks
//   9. LateUpdate
//  10. AFTER_LATE_UPDATE hooks (rendering)
//  11. routines waiting for the end of the frame resume
//  12. destruction requested during the frame: OnDisable, then OnDestroy, then freeing
//  13. the back key flag clears; a pending quit delivers OnApplicationQuit
class Application {
public:
    using HookId = std::uint64_t;
    static constexpr float DEFAULT_FIXED_STEP = 1.0f / 60.0f;

    // A manual clock, for tests and tools.
    Application();
    explicit Application(std::unique_ptr<Clock> clock);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();

    // Runs one frame of exactly `deltaSeconds` (a manual clock moves with it).
    void RunFrame(float deltaSeconds);
    // Runs frames of the fixed step covering `seconds`; a remainder carries over to the next call.
    void Advance(double seconds);
    void SetFixedStep(float seconds) { fixedStep = seconds; }
    // The paced loop on the application's clock; ends on a quit request or after `maxFrames`
    // frames (negative: no limit), delivering OnApplicationQuit in both cases.
    void Run(long maxFrames = -1, float framesPerSecond = 60.0f);

    HookId AddFrameHook(FramePhase phase, std::function<void(const Time&)> hook);
    void RemoveFrameHook(HookId id);

    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }
    void SetFocused(bool focused);
    bool IsFocused() const { return focused; }
    // Safe from a signal handler: only sets a flag; the loop ends after the current frame.
    void Quit() { quitRequested.store(true); }
    bool QuitRequested() const { return quitRequested.load(); }
    // Set by the input layer; reads true until the end of the frame.
    void SetBackKeyPressed() { backKeyPressed = true; }
    bool BackKeyPressedThisFrame() const { return backKeyPressed; }

    Time& GetTime() { return time; }
    Clock& GetClock() { return *clock; }
    SceneManager& GetSceneManager() { return *scenes; }
    TaskPool& GetTaskPool() { return *tasks; }
    Lifecycle& GetLifecycle() { return *lifecycle; }
    RoutineScheduler& GetRoutines() { return *routines; }

    // State a layer above the engine keeps for one run of the application (the UI's canvases and
    // screen, for one): made on first use, freed once the scenes are unloaded, so every new
    // application starts without it. T must be default-constructible.
    template <class T>
    T& Attached()
    {
        for (const Attachment& attachment : attachments) {
            if (attachment.key == &ATTACHMENT_KEY<T>) return *static_cast<T*>(attachment.value.get());
        }
        auto value = std::make_shared<T>();
        T& made = *value;
        attachments.push_back(Attachment{&ATTACHMENT_KEY<T>, std::move(value)});
        return made;
    }

private:
    struct Attachment {
        const void* key;
        std::shared_ptr<void> value;
    };
    // One address per type, the same in every translation unit.
    template <class T>
    static inline const char ATTACHMENT_KEY = 0;

    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void(const Time&)> fn;
    };

    void Frame(float deltaSeconds);
    void RunHooks(FramePhase phase);
    void DeliverQuit();

    std::unique_ptr<Clock> clock;
    ManualClock* manualClock = nullptr;
    double startSeconds = 0.0;
    Time time;
    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<Lifecycle> lifecycle;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<TaskPool> tasks;
    std::vector<Hook> hooks;
    std::vector<Attachment> attachments;
    HookId nextHookId = 1;
    int hookDepth = 0;
    float fixedStep = DEFAULT_FIXED_STEP;
    double pendingSeconds = 0.0;
    bool paused = false;
    bool focused = true;
    bool backKeyPressed = false;
    bool quitDelivered = false;
    std::atomic<bool> quitRequested{false};
};

} // namespace platform::engine
