#pragma once

#include "CoreFixture.h"
#include "ScreenDriver.h"

#include "platform/engine/Application.h"
#include "platform/engine/Ref.h"
#include "platform/render/NullRenderer.h"

#include <functional>
#include <string_view>

namespace platform::engine {
class GameObject;
}

// The client's own scenes on the manual clock and no server: a first launch plays the tutorial
// on its local data. Every frame is laid out and drawn as the window would, onto nothing, at the
// reference portrait size (canvas units are pixels).
class MainScenesFixture : public CoreFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the client over from the loading scene, which shows once this returns.
    void Launch();
    // Frames of 1/60 s, each after the workers went idle, until `done` or a wall-clock bound that
    // only stops a broken run.
    bool RunUntil(const std::function<bool()>& done);
    // As RunUntil, closing each celebration on the way with its exit button, as a player would.
    bool RunUntilClosingCelebrations(const std::function<bool()>& done);
    void RunFor(double seconds);
    bool MainShown();

    // "Root/Child/..." among the roots of every loaded scene.
    platform::engine::Ref<platform::engine::GameObject> Find(std::string_view path);

    platform::engine::Application app;
    // Taps and reads the scenes' parts as the window's pointer would.
    testsupport::ScreenDriver driver{app};

private:
    platform::render::NullRenderer screen;
    platform::engine::Application::HookId paintHook = 0;
};
