/*
 * A component for tests that turns each lifecycle callback into a line of a log owned by the test.
 * Tests steer it through two hooks, which run after the callback has been logged and receive the
 * recorder itself, and then compare the log with an expected list.
 */
#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine_test {

using Log = std::vector<std::string>;

// Writes "<tag>.<callback>" for every lifecycle callback; optional hooks add behaviour.
class Recorder : public platform::engine::Component {
public:
    Recorder(Log& log, std::string tag) : log(log), tag(std::move(tag)) {}

    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onUpdate;
    // Silences just Update and LateUpdate, which would otherwise add lines in each frame. onUpdate
    // still runs when this is false.
    bool logFrames = true;

    void Awake() override
    {
        Write("Awake");
        if (onAwake) {
            // Copied for the same reason as in Update: assigning onAwake from inside the hook
            // would otherwise destroy the callable while it runs.
            auto hook = onAwake;
            hook(*this);
        }
    }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override
    {
        if (logFrames) {
            Write("Update");
        }
        if (onUpdate) {
            auto hook = onUpdate; // the hook may clear itself
            hook(*this);
        }
    }
    void LateUpdate() override
    {
        if (logFrames) {
            Write("LateUpdate");
        }
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Write(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Write("Quit"); }

    void Write(const std::string& what) { log.push_back(tag + "." + what); }

private:
    // Held by reference, so the log must outlive the component, including callbacks written during
    // the application's teardown.
    Log& log;
    std::string tag;
};

} // namespace engine_test
