/*
 * Sets up the client's real scenes for a test and drives them frame by frame on a fixed 1/60 s
 * clock. SetUp fixes the screen size, paints after each late update and reports the network as
 * reachable before registering the scenes; TearDown undoes this and clears the static state a
 * match leaves. A test calls Launch first, then waits with RunUntil or RunFor and looks at the
 * scenes in between.
 */
#include "MainScenesFixture.h"

#include "FramePump.h"

#include "livematch/commentary/LiveCommentManager.h"
#include "livematch/store/Data.h"
#include "platform/device/Reachability.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskPool.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UiPainter.h"
#include "server/celebrations/FanfarriaTemplates.h"
#include "server/startup/GameScenes.h"

#include <chrono>
#include <limits>
#include <string>

using platform::engine::GameObject;
using platform::engine::Ref;

void MainScenesFixture::SetUp()
{
    CoreFixture::SetUp();
    platform::gui::Screen::SetSize({1080, 1920});
    paintHook = app.AddFrameHook(platform::engine::FramePhase::AFTER_LATE_UPDATE,
        [this](const platform::engine::Time&) { platform::gui::UiPainter::Paint(screen); });
    platform::device::Reachability::SetOverride(true);
    GameScenes::Register(app.GetSceneManager());
}

void MainScenesFixture::TearDown()
{
    app.RemoveFrameHook(paintHook);
    // The hook goes first because it captures this fixture, and the scenes go before the wait, so
    // that work they had under way has ended before the base is torn down.
    app.GetSceneManager().UnloadEverything();
    app.GetTaskPool().WaitIdle();
    platform::device::Reachability::SetOverride(std::nullopt);
    // A match the scenes played leaves the live store's statics behind.
    LiveMatchCore::Data::Forget();
    LiveCommentManager::Forget();
    CoreFixture::TearDown();
}

void MainScenesFixture::Launch()
{
    auto& scenes = app.GetSceneManager();
    // ASSERT_TRUE returns from Launch alone, so a test that must stop here has to check for a
    // fatal failure itself.
    ASSERT_TRUE(scenes.LoadScene(GameScenes::LOADING_SCENE));
    // The scenes change at the next frame; until then the former main scene still shows.
    ASSERT_TRUE(RunUntil([&scenes] { return scenes.GetSceneByName(GameScenes::LOADING_SCENE) != nullptr; }));
}

bool MainScenesFixture::RunUntil(const std::function<bool()>& done)
{
    // The frame count is left unbounded, so only the 60 s of real time can end a wait that never
    // succeeds.
    return testsupport::PumpFramesUntil(
        app, done, std::numeric_limits<int>::max(), std::chrono::seconds(60), 1.0f / 60.0f);
}

bool MainScenesFixture::RunUntilClosingCelebrations(const std::function<bool()>& done)
{
    const std::string exit = std::string(FanfarriaTemplates::FANFARRIA_POPUP) + "/" + FanfarriaTemplates::EXIT;
    for (int celebrations = 0; celebrations < 8; ++celebrations) {
        if (!RunUntil([&] { return done() || driver.Exists(exit); })) return false;
        // When both hold, `done` wins and the celebration stays open. After eight closed ones the
        // last check decides.
        if (done()) return true;
        // The exit button grows in before it takes a touch.
        RunFor(2.0);
        driver.Tap(exit);
        RunFor(0.5);
    }
    return done();
}

void MainScenesFixture::RunFor(double seconds)
{
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
        app.GetTaskPool().WaitIdle();
        app.RunFrame(1.0f / 60.0f);
    }
}

bool MainScenesFixture::MainShown()
{
    auto& scenes = app.GetSceneManager();
    const auto* active = scenes.GetActiveScene();
    // The main scene can be active while the loading scene is still there, so both are checked.
    return active != nullptr && active->Name() == GameScenes::MAIN_SCENE
        && scenes.GetSceneByName(GameScenes::LOADING_SCENE) == nullptr;
}

Ref<GameObject> MainScenesFixture::Find(std::string_view path)
{
    return app.GetSceneManager().FindInScenes(path);
}
