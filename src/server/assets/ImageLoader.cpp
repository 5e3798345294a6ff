/*
 * Shows the picture of an address in an image, with a loading view meanwhile and a placeholder
 * when there is none. LoadImage switches to the loading view and asks the image interactor, whose
 * answer comes back through OnSpriteAvailable or OnTextureFailure. A cached picture appears at
 * once; a fetched one is faded in by a sequence that Awake builds once and each such arrival
 * replays.
 */
#include "server/assets/ImageLoader.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

#include <cmath>

using platform::engine::Ref;
using platform::tween::TweenManager;

ImageLoader::ImageLoader() = default;

ImageLoader::~ImageLoader() = default;

void ImageLoader::Awake()
{
    // Taken before the first load, because a cached picture can replace the sprite before
    // LoadImage returns.
    if (contentImage) placeholder = contentImage->sprite;
    auto& tweens = TweenManager::Current();
    auto fadeTo = [&tweens, this](Ref<platform::gui::CanvasGroup> group, float alpha) {
        return tweens.To<float>(
            this, [group] { return group ? group->alpha : 0.0f; },
            [group](float a) {
                if (group) group->alpha = a;
            },
            alpha, animationDuration);
    };
    showContentSequence = tweens.CreateSequence(this);
    // Kept alive after it finishes so that Restart can play it again, and paused so that it does
    // not run before a picture arrives.
    showContentSequence->SetAutoKill(false);
    showContentSequence->Pause();
    // The fades run one after the other, so together they take twice animationDuration. The
    // loading object is switched off last, or its fade would not be seen.
    showContentSequence->Append(fadeTo(loadingCanvasGroup, 0.0f))
        .Append(fadeTo(contentCanvasGroup, 1.0f))
        .AppendCallback([loading = loadingCanvasGroup] {
            if (loading) loading->GetGameObject().SetActive(false);
        });
    if (!url.empty()) LoadImage();
}

void ImageLoader::SetUrl(const std::string& value)
{
    // Setting the same address again does not reload it, even after a failure.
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
        // A picture still on its way for an earlier address is not wanted any more.
        if (Core::imageInteractor) Core::imageInteractor->CancelRequests(this);
        if (loadPlaceholderOnEmptyUrl) ShowPlaceholder();
        HideLoading();
        return;
    }
    ShowLoading();
    if (Core::imageInteractor) {
        Core::imageInteractor->LoadImage(url, this, this, ShownSize());
    } else {
        OnTextureFailure();
    }
}

platform::render::PictureSize ImageLoader::ShownSize() const
{
    if (!contentImage) return {};
    const platform::gui::RectTransform* rect = contentImage->Rect();
    if (!rect) return {};
    const auto size = rect->WorldRect().Size();
    // Written as a negated range so that NaN fails too; the upper bound keeps the casts to int in
    // range. A rect of 100.2 by 50 gives 101 by 50, while one under 1 on either side gives the
    // empty size.
    if (!(size.x >= 1.0f && size.y >= 1.0f && size.x < 65536.0f && size.y < 65536.0f)) return {};
    return {int(std::ceil(size.x)), int(std::ceil(size.y))};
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
    // Covers a call made before Awake has stored the sprite.
    if (placeholder.empty() && contentImage) placeholder = contentImage->sprite;
    return placeholder;
}

void ImageLoader::ShowPlaceholder()
{
    if (!contentImage) return;
    contentImage->sprite = GetPlaceholder();
    // The hold on the old picture is dropped after the image has stopped naming its sprite.
    shownPicture.reset();
}

// Unlike OnTextureFailure, this leaves neither the picture nor a placeholder visible.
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
    shownPicture = ImageInteractor::HoldPicture(url);
    if (fromCache) {
        HideLoading();
        return;
    }
    // Sets the starting alphas and switches the loading object on again, since an earlier run of
    // the sequence left it off.
    ShowLoading();
    if (showContentSequence) showContentSequence->Restart();
}

void ImageLoader::OnTextureFailure()
{
    ShowPlaceholder();
    HideLoading();
}
