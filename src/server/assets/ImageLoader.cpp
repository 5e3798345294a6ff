#include "server/assets/ImageLoader.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

using platform::engine::Ref;
using platform::tween::TweenManager;

ImageLoader::ImageLoader() = default;

ImageLoader::~ImageLoader() = default;

void ImageLoader::Awake()
{
    if (contentImage) placeholder = contentImage->sprite;
    auto& tweens = TweenManager::Default();
    auto fadeTo = [&tweens, this](Ref<platform::gui::CanvasGroup> group, float alpha) {
        return tweens.To<float>([group] { return group ? group->alpha : 0.0f; },
            [group](float a) {
                if (group) group->alpha = a;
            },
            alpha, animationDuration);
    };
    showContentSequence = tweens.CreateSequence();
    showContentSequence->SetAutoKill(false);
    showContentSequence->Pause();
    showContentSequence->SetLink(this);
    showContentSequence->Append(fadeTo(loadingCanvasGroup, 0.0f))
        .Append(fadeTo(contentCanvasGroup, 1.0f))
        .AppendCallback([loading = loadingCanvasGroup] {
            if (loading) loading->GetGameObject().SetActive(false);
        });
    if (!url.empty()) LoadImage();
}

void ImageLoader::SetUrl(const std::string& value)
{
    if (value == url) {
        HideLoading();
        return;
    }
    url = value;
    LoadImage();
}

void ImageLoader::LoadImage()
{
    if (url.empty()) {
        if (loadPlaceholderOnEmptyUrl) ShowPlaceholder();
        HideLoading();
        return;
    }
    ShowLoading();
    if (Core::imageInteractor) {
        Core::imageInteractor->LoadImage(url, this, this);
    } else {
        OnTextureFailure();
    }
}

void ImageLoader::ShowLoading()
{
    if (contentCanvasGroup) contentCanvasGroup->alpha = 0.0f;
    if (loadingCanvasGroup) {
        loadingCanvasGroup->alpha = 1.0f;
        loadingCanvasGroup->GetGameObject().SetActive(true);
    }
}

void ImageLoader::HideLoading()
{
    if (contentCanvasGroup) contentCanvasGroup->alpha = 1.0f;
    if (loadingCanvasGroup) {
        loadingCanvasGroup->alpha = 0.0f;
        loadingCanvasGroup->GetGameObject().SetActive(false);
    }
}

std::string ImageLoader::GetPlaceholder()
{
    if (placeholder.empty() && contentImage) placeholder = contentImage->sprite;
    return placeholder;
}

void ImageLoader::ShowPlaceholder()
{
    if (!contentImage) return;
    contentImage->sprite = GetPlaceholder();
}

void ImageLoader::HideEverythingOnError()
{
    if (contentCanvasGroup && contentCanvasGroup->GetGameObject().ActiveSelf()) contentCanvasGroup->alpha = 0.0f;
    if (loadingCanvasGroup && loadingCanvasGroup->GetGameObject().ActiveSelf()) {
        loadingCanvasGroup->alpha = 0.0f;
        loadingCanvasGroup->GetGameObject().SetActive(false);
    }
}

void ImageLoader::OnSpriteAvailable(const std::string& sprite, bool fromCache)
{
    if (!contentImage) {
        Log::Warning("[ImageLoader] Rendering texture on a null image!");
        HideLoading();
        return;
    }
    contentImage->sprite = sprite;
    if (fromCache) {
        HideLoading();
        return;
    }
    ShowLoading();
    if (showContentSequence) showContentSequence->Restart();
}

void ImageLoader::OnTextureFailure()
{
    ShowPlaceholder();
    HideLoading();
}
