/*
 * Loops one float of the image's material for as long as the component is enabled. Awake finds the
 * image and its material before BuildSequence, which captures the material for its callbacks.
 * OnEnable builds afresh and plays; OnDisable hides the image, kills the sequence and puts the
 * value back to 0.
 */
#include "ui/alerts/UIAlertGlowAnimation.h"

#include "core/log/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Material.h"
#include "platform/tween/TweenManager.h"

void UIAlertGlowAnimation::Awake()
{
    imageComponent = GetComponent<platform::gui::Image>();
    if (imageComponent) glowMaterial = imageComponent->material;
    Log::Debug(std::string("[UIAlertGlowAnimation] Material name: ") + (glowMaterial ? glowMaterial->Shader() : ""));
    BuildSequence();
}

void UIAlertGlowAnimation::BuildSequence()
{
    if (tweenSequence) tweenSequence->Kill(false);
    auto& tweens = platform::tween::TweenManager::Current();
    // Held weakly, so the tween's callbacks do not keep the material alive; once it is gone they
    // write nothing and read 0.
    std::weak_ptr<platform::gui::Material> material = glowMaterial;
    auto set = [material](float value) {
        if (auto shared = material.lock()) shared->SetFloat(ANIMATION_STEP, value);
    };
    tweenSequence = tweens.CreateSequence(*this);
    // Each round starts from 0 again. With the default duration a round lasts 3 seconds: 1 of
    // shine and 2 of rest.
    tweenSequence->AppendCallback([set] { set(0.0f); });
    tweenSequence->Append(tweens.To<float>(
        *this,
        [material] {
            auto shared = material.lock();
            return shared ? shared->GetFloat(ANIMATION_STEP) : 0.0f;
        },
        set, 1.0f, animationDuration));
    tweenSequence->AppendInterval(REPEAT_DELAY);
    tweenSequence->SetAutoKill(false);
    tweenSequence->SetLoops(-1);
}

void UIAlertGlowAnimation::OnEnable()
{
    // OnDisable killed the last sequence, so there must be a new one before Play.
    BuildSequence();
    if (imageComponent) imageComponent->SetEnabled(true);
    tweenSequence->Play();
}

void UIAlertGlowAnimation::OnDisable()
{
    if (imageComponent) imageComponent->SetEnabled(false);
    if (tweenSequence) tweenSequence->Kill(false);
    if (glowMaterial) glowMaterial->SetFloat(ANIMATION_STEP, 0.0f);
}
