#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace platform::gui {
class CanvasGroup;
class RawImage;
} // namespace platform::gui
namespace platform::render {
class Image;
}

// The finish scene's controller: holds the last picture of the tutorial on the screen while the
// whole start-up runs again behind it, then fades it away once the game shows.
class TutorialFinishController : public platform::engine::Component {
public:
    static constexpr float FADE_TIME = 1.0f;
    static constexpr const char* LOADING_SCENE_NAME = "Loading Scene";

    platform::engine::Ref<platform::gui::RawImage> background;
    platform::engine::Ref<platform::gui::CanvasGroup> canvasGroup;

    // Called once the game's main scene shows; nothing happens when no finish scene is open.
    static void UnloadScene();
    static bool IsOpen();
    // Keeps `frame` as the picture the next finish scene shows; one picture for the process,
    // reused by a later finish.
    static void KeepScreenshot(const platform::render::Image& frame);
    static std::shared_ptr<platform::render::Image> CachedTexture();

protected:
    void Awake() override;

private:
    void FadeAndUnload();

    bool unloading = false;
};
