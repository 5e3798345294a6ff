/*
 * Awake prepares one paused sequence that shows the picture, spreads the rings and hides the
 * picture again; StartAnimation merely restarts it. Without an image there is no sequence, and
 * StartAnimation does nothing. OnDestroy kills the sequence, which does not end itself because
 * auto-kill is off.
 */
#include "ui/animation/ConcentricCircles.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Material.h"
#include "platform/tween/TweenManager.h"

using platform::engine::Ref;
using platform::gui::Image;
using platform::gui::Material;

namespace {

constexpr const char* STEP = "_AnimationStep";

} // namespace

void ConcentricCircles::Awake()
{
    image = GetComponent<Image>();
    if (!image) {
        return;
    }
    // A copy of its own, so that two effects sharing a material do not move together.
    material = image->material ? std::make_shared<Material>(*image->material)
                               : std::make_shared<Material>(std::string(Material::CONCENTRIC_CIRCLES));
    image->material = material;
    // The picture stays hidden outside a run; the sequence switches it on and off.
    image->SetEnabled(false);

    const Ref<Image> picture = image;
    const std::shared_ptr<Material> rings = material;
    auto& tweens = platform::tween::TweenManager::Current();
    auto spread = tweens.To<float>(
        this, [rings] { return rings->GetFloat(STEP); }, [rings](float step) { rings->SetFloat(STEP, step); }, 1.0f,
        animationDuration);
    // The start is fixed at 0 rather than taken from the material. OUT_BACK goes past 1 before
    // settling there, so the material also receives values above 1.
    spread->From(0.0f).SetEase(platform::tween::Ease::OUT_BACK);
    sequence = tweens.CreateSequence(this);
    sequence->SetAutoKill(false);
    // Held back so that nothing plays before StartAnimation.
    sequence->Pause();
    sequence
        ->AppendCallback([picture, rings] {
            // The picture may be destroyed before the callback runs, hence the test; the material
            // is kept alive by the capture.
            if (picture) picture->SetEnabled(true);
            rings->SetFloat(STEP, 0.0f);
        })
        .Append(spread)
        .AppendCallback([picture] {
            if (picture) picture->SetEnabled(false);
        });
}

void ConcentricCircles::OnDestroy()
{
    if (sequence) sequence->Kill();
}

// Kept after it ends, so each start plays it again from the beginning.
void ConcentricCircles::StartAnimation()
{
    if (sequence) sequence->Restart();
}
