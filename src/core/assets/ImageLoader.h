#pragma once

#include "core/assets/ImageInteractor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/PictureSize.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::gui {
class CanvasGroup;
class Image;
} // namespace platform::gui

namespace platform::tween {
class Sequence;
}

// Shows the picture at `Url`: a loading state while it downloads, a cross-fade when it arrives,
// the placeholder when it cannot be had. Only the picture of the current address is ever shown,
// however late an earlier one arrives, and it is asked for at the size the image takes on screen.
class ImageLoader : public platform::engine::Component, public ImageInteractor::ImageInteractorCallback {
public:
    ImageLoader();
    ~ImageLoader() override;

    bool loadPlaceholderOnEmptyUrl = false;
    platform::engine::Ref<platform::gui::Image> contentImage;
    platform::engine::Ref<platform::gui::CanvasGroup> contentCanvasGroup;
    // Its object is the loading indicator.
    platform::engine::Ref<platform::gui::CanvasGroup> loadingCanvasGroup;
    float animationDuration = 0.25f;

    const std::string& Url() const { return url; }
    void SetUrl(const std::string& value);

    void OnSpriteAvailable(const std::string& sprite, bool fromCache) override;
    void OnTextureFailure() override;

    std::string GetPlaceholder();
    platform::engine::Ref<platform::gui::Image> GetContentImage() const { return contentImage; }
    void HideEverythingOnError();

    // May be set before the component is created; it then loads when created.
    std::string url;

protected:
    void Awake() override;

private:
    void LoadImage();
    void ShowLoading();
    void HideLoading();
    void ShowPlaceholder();
    platform::render::PictureSize ShownSize() const;

    std::shared_ptr<platform::tween::Sequence> showContentSequence;
    std::string placeholder;
    // Keeps the picture shown in memory while it is shown.
    std::shared_ptr<const void> shownPicture;
};
