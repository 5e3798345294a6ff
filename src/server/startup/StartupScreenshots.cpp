/*
 * Watches the scenes frame by frame, takes two screenshots in a fixed order and then quits the
 * application. Prepare adds a frame hook that calls Check; Check decides when a picture is due and
 * hands it to Take, whose callback either notes the progress or calls Finish. The flags writing
 * and loadingWritten carry the state from frame to frame, and outcome, once set, ends the checks.
 * Nothing is watched until Prepare has succeeded.
 */
#include "server/startup/StartupScreenshots.h"

#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/PlatformLog.h"
#include "server/startup/GameScenes.h"
#include "server/startup/LoadingController.h"
#include "server/startup/LoadingSliderController.h"

#include <system_error>

using platform::log::PlatformLog;

StartupScreenshots::StartupScreenshots(
    platform::engine::Application& app, std::filesystem::path folder, Shoot shoot, double timeLimitSeconds)
    : app(app), folder(std::move(folder)), shoot(std::move(shoot)), timeLimitSeconds(timeLimitSeconds)
{}

StartupScreenshots::~StartupScreenshots()
{
    // Id 0 stands for no hook, as when Prepare was not called or could not make the folder.
    if (hook != 0) app.RemoveFrameHook(hook);
}

platform::Result<> StartupScreenshots::Prepare()
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return platform::Result<>::Fail("cannot make " + folder.string() + ": " + error.message(), error.value());
    }
    hook = app.AddFrameHook(platform::engine::FramePhase::BEFORE_UPDATE,
        platform::engine::BindToOwner(life, [this](const platform::engine::Time&) { Check(); }));
    return {};
}

platform::Result<> StartupScreenshots::Outcome() const
{
    if (!outcome) return platform::Result<>::Fail("the client ended before the start-up pictures were taken");
    return *outcome;
}

bool StartupScreenshots::ShowsLoadingPicture(const LoadingController& controller)
{
    const auto& bar = controller.loadingSliderController;
    const bool languageShown = controller.tipsObject && controller.tipsObject->ActiveInHierarchy();
    // The small margin absorbs float rounding in the bar's progress: 0.39995 counts as having
    // reached 0.4, while 0.3998 does not.
    const bool barPassed = bar && bar->ShownProgress() >= LOADING_PICTURE_PROGRESS - 1e-4f;
    // The main scenes on their way behind the loading screen: its last moments, and the swap its
    // very last, with or without a language.
    const bool leaving = controller.mainSceneAsyncOperation != nullptr;
    return (languageShown && (barPassed || leaving)) || controller.stopListeningUpdate;
}

void StartupScreenshots::Check()
{
    if (outcome) return;
    const double now = app.GetTime().RealtimeSinceStartup();
    // The clock starts at the first check, not at construction: with a limit of 120 s, a first
    // check at 5 s means failure only after 125 s.
    if (!startedAt) startedAt = now;
    if (now - *startedAt > timeLimitSeconds) {
        Finish(platform::Result<>::Fail(std::string("the start-up did not reach the ")
            + (loadingWritten ? "main screen" : "loading picture") + " within "
            + std::to_string(static_cast<long>(timeLimitSeconds)) + " s"));
        return;
    }
    // A picture may take several frames to be written. No second one starts meanwhile, but the
    // time limit above still applies.
    if (writing) return;
    auto& scenes = app.GetSceneManager();
    const platform::engine::Scene* loading = scenes.GetSceneByName(GameScenes::LOADING_SCENE);
    if (!loadingWritten) {
        if (loading == nullptr) return;
        for (const auto& root : loading->GetRootGameObjects()) {
            for (const auto& controller : root->GetComponentsInChildren<LoadingController>()) {
                if (ShowsLoadingPicture(*controller)) {
                    Take("loading.png", false);
                    return;
                }
            }
        }
        return;
    }
    const platform::engine::Scene* active = scenes.GetActiveScene();
    // An active main scene is not enough: the loading scene must be gone too, or the check waits
    // for a later frame.
    if (loading == nullptr && active != nullptr && active->Name() == GameScenes::MAIN_SCENE) {
        Take("main.png", true);
    }
}

void StartupScreenshots::Take(const char* name, bool last)
{
    // Set before shoot is called, because the callback clears it and would be undone if it ran at
    // once.
    writing = true;
    const std::string path = (folder / name).string();
    shoot(path, platform::engine::BindToOwner(life, [this, path, last](const platform::Result<>& saved) {
        writing = false;
        if (!saved) {
            Finish(platform::Result<>::Fail(
                "the screenshot " + path + " was not written: " + saved.GetError().message, saved.GetError().code));
            return;
        }
        PlatformLog::Write(PlatformLog::Kind::LOG, "[UI] Screenshot written to " + path);
        if (last) {
            Finish({});
        } else {
            // Only a written loading picture lets Check move on to the main screen; a failed write
            // has already ended the run above.
            loadingWritten = true;
        }
    }));
}

void StartupScreenshots::Finish(platform::Result<> result)
{
    outcome = std::move(result);
    app.Quit();
}
