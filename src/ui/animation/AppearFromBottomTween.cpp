/*
 * Slides a scroll value in the picture's material between hidden and shown. Awake finds the
 * picture and makes sure it has a material; until that has succeeded, both play methods do
 * nothing. Appearing and disappearing differ only in the end value they give ScrollTo.
 */
#include "ui/animation/AppearFromBottomTween.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Material.h"
#include "platform/tween/TweenManager.h"

using platform::gui::Material;

namespace {

constexpr const char* SCROLL = "_ScrollY";

} // namespace

void AppearFromBottomTween::Awake()
{
    if (!image) image = GetComponent<platform::gui::Image>();
    if (!image) {
        return;
    }
    // The picture's own material, shared with whoever else draws with it.
    if (!image->material) image->material = std::make_shared<Material>(std::string(Material::SCROLL_REVEAL));
    scrollMaterial = image->material;
    // Starts hidden, until the first PlayAppearTween.
    scrollMaterial->SetFloat(SCROLL, 1.0f);
}

void AppearFromBottomTween::PlayAppearTween()
{
    ScrollTo(0.0f);
}

void AppearFromBottomTween::PlayDisappearTween()
{
    ScrollTo(1.0f);
}

void AppearFromBottomTween::ScrollTo(float end)
{
    if (!scrollMaterial) {
        return;
    }
    // Two live tweens would write the same value. The new one sets out from the current value, so
    // hiding at 0.4 runs from 0.4 to 1 over the full duration.
    if (tween) tween->Kill();
    const std::shared_ptr<Material> target = scrollMaterial;
    tween = platform::tween::TweenManager::Current().To<float>(
        this, [target] { return target->GetFloat(SCROLL); }, [target](float y) { target->SetFloat(SCROLL, y); }, end,
        animationDuration);
    tween->SetEase(platform::tween::Ease::LINEAR);
}
