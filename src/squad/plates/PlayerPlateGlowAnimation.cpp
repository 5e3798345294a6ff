/*
 * Builds one reusable glow sequence when the plate wakes and replays it on request. The sequence
 * shows the image, runs the material's step from 0 to 1 and hides the image again, so the image's
 * active state doubles as the playing flag. Without a glow image no sequence is built and starting
 * the glow does nothing.
 */
#include "squad/plates/PlayerPlateGlowAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Material.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

void PlayerPlateGlowAnimation::Awake()
{
    if (!glowImage) {
        if (auto glow = GetGameObject().Find(GLOW)) glowImage = glow->GetComponent<platform::gui::Image>();
    }
    if (!glowImage) return;
    if (!glowImage->material) {
        glowImage->material
            = std::make_shared<platform::gui::Material>(std::string(platform::gui::Material::CONCENTRIC_CIRCLES));
    }
    glowMaterial = glowImage->material;
    glowImage->GetGameObject().SetActive(false);

    auto& tweens = platform::tween::TweenManager::Current();
    // The callbacks hold the material weakly, so the sequence alone does not keep it alive.
    std::weak_ptr<platform::gui::Material> material = glowMaterial;
    const platform::engine::Ref<platform::gui::Image> image = glowImage;
    glowSequence = tweens.CreateSequence(*this);
    glowSequence->AppendCallback([image, material] {
        if (image) image->GetGameObject().SetActive(true);
        // Puts the step back to 0, as the previous run left it at 1.
        if (auto shared = material.lock()) shared->SetFloat(ANIMATION_STEP, 0.0f);
    });
    glowSequence->Append(tweens.To<float>(
        *this,
        [material] {
            auto shared = material.lock();
            return shared ? shared->GetFloat(ANIMATION_STEP) : 0.0f;
        },
        [material](float value) {
            if (auto shared = material.lock()) shared->SetFloat(ANIMATION_STEP, value);
        },
        1.0f, animationDuration));
    glowSequence->AppendCallback([image] {
        if (image) image->GetGameObject().SetActive(false);
    });
    // A finished sequence must survive to be restarted, and the pause keeps it from playing before
    // the first request.
    glowSequence->SetAutoKill(false);
    glowSequence->Pause();
}

void PlayerPlateGlowAnimation::StartGlowAnimation()
{
    if (glowSequence) glowSequence->Restart();
}

bool PlayerPlateGlowAnimation::IsPlaying() const
{
    return glowImage && glowImage->GetGameObject().ActiveSelf();
}
