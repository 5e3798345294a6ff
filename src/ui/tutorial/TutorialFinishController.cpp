/*
 * Covers a new run of the start-up with a kept picture and removes that cover on request.
 * KeepScreenshot has to come before the scene's Awake, which puts the picture on the background
 * and loads the start-up scene. UnloadScene later finds the controller through a static reference,
 * fades it out and unloads the finish scene. Picture and reference belong to the process, not to
 * one scene.
 */
#include "ui/tutorial/TutorialFinishController.h"

#include "core/log/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LoadSceneMode.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/render/Image.h"
#include "platform/tween/TweenManager.h"
#include "ui/tutorial/TutorialManager.h"

using platform::engine::Application;
using platform::engine::Ref;

namespace {

// The current controller; reads empty once its scene is gone.
Ref<TutorialFinishController>& Instance()
{
    static Ref<TutorialFinishController> instance;
    return instance;
}

std::shared_ptr<platform::render::Image>& Screenshot()
{
    static std::shared_ptr<platform::render::Image> screenshot;
    return screenshot;
}

} // namespace

void TutorialFinishController::KeepScreenshot(const platform::render::Image& frame)
{
    auto& kept = Screenshot();
    // An existing picture is overwritten in place, so holders of the pointer from CachedTexture
    // see the new frame too. A new image is allocated only when there is none yet.
    if (kept) {
        *kept = frame;
    } else {
        kept = std::make_shared<platform::render::Image>(frame);
    }
}

std::shared_ptr<platform::render::Image> TutorialFinishController::CachedTexture()
{
    return Screenshot();
}

bool TutorialFinishController::IsOpen()
{
    // A controller that is already fading counts as closed, which keeps a second UnloadScene call
    // from starting another fade and unload.
    return static_cast<bool>(Instance()) && !Instance()->unloading;
}

void TutorialFinishController::Awake()
{
    Instance() = Ref(this);
    if (!background) background = GetGameObject().GetComponentInChildren<platform::gui::RawImage>(true);
    if (!canvasGroup) canvasGroup = GetComponent<platform::gui::CanvasGroup>();
    if (background) background->texture = Screenshot();
    auto& scenes = Application::Current().GetSceneManager();
    // Additive loading leaves this scene, and with it the picture, in place while the other one
    // loads.
    const auto loading = scenes.LoadSceneAsync(LOADING_SCENE_NAME, platform::engine::LoadSceneMode::ADDITIVE);
    if (!loading) {
        Log::Error(std::string("[Tutorial] Cannot load ") + LOADING_SCENE_NAME);
        return;
    }
    // The start-up expects its own scene to be the active one, as on a launch.
    loading->OnCompleted(platform::engine::BindToOwner(this, [] {
        auto& manager = Application::Current().GetSceneManager();
        if (auto* scene = manager.GetSceneByName(LOADING_SCENE_NAME)) (void)manager.SetActiveScene(*scene);
    }));
}

void TutorialFinishController::UnloadScene()
{
    if (IsOpen()) Instance()->FadeAndUnload();
}

void TutorialFinishController::FadeAndUnload()
{
    // Set before the tween is built, so IsOpen turns false at once and not a second later, when
    // the fade ends.
    unloading = true;
    auto& tweens = platform::tween::TweenManager::Current();
    Ref<platform::gui::CanvasGroup> group = canvasGroup;
    auto sequence = tweens.CreateSequence(this);
    // The unload is appended behind the fade, so the scene is dropped only after alpha has reached
    // 0; unloading earlier would cut the picture off.
    sequence
        ->Append(tweens.To<float>(
            this, [group] { return group ? group->alpha : 0.0f; },
            [group](float alpha) {
                if (group) group->alpha = alpha;
            },
            0.0f, FADE_TIME))
        .AppendCallback([] {
            (void)Application::Current().GetSceneManager().UnloadSceneAsync(
                TutorialManager::TUTORIAL_FINISH_SCENE_NAME);
        });
}
