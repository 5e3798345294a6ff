/*
 * Fades one graphic's alpha through a tween sequence that PlayTween builds anew on each call,
 * killing the previous one first. Awake takes the graphic from its own object when none was set
 * and may start the run at once. Disabling the component pauses a started run, enabling it resumes
 * the run and destroying it kills the sequence.
 */
#include "ui/animation/SimpleTweenPlayer.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Graphic.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using platform::engine::Ref;
using platform::gui::Graphic;

namespace {

float AlphaOf(const Graphic& graphic)
{
    return static_cast<float>(graphic.color.a) / 255.0f;
}

void SetAlpha(Graphic& graphic, float alpha)
{
    // The clamp comes before the cast because a byte would wrap: 1.2 would become 306 and be
    // stored as 50. Halves round up, so 0.5 gives 128.
    graphic.color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

} // namespace

void SimpleTweenPlayer::Awake()
{
    if (!elementToTween) elementToTween = GetComponent<Graphic>();
    if (playOnCreated) PlayTween();
}

void SimpleTweenPlayer::OnEnable()
{
    if (isPlaying && sequence) sequence->Play();
}

void SimpleTweenPlayer::OnDisable()
{
    if (isPlaying && sequence) sequence->Pause();
}

void SimpleTweenPlayer::OnDestroy()
{
    if (sequence) sequence->Kill();
}

void SimpleTweenPlayer::PlayTween()
{
    if (!elementToTween) {
        return;
    }
    if (sequence) sequence->Kill();
    auto& tweens = platform::tween::TweenManager::Current();
    sequence = tweens.CreateSequence(this);
    sequence->SetAutoKill(false);
    sequence->SetEase(ease);
    platform::tween::Sequence* self = sequence.get();
    if (yoyo) {
        // The callbacks run only while the sequence lives, and the manager drops them with it.
        sequence->OnComplete([self] { self->PlayBackwards(); });
        if (loop) sequence->OnRewind([self] { self->PlayForward(); });
    } else if (loop) {
        sequence->SetLoops(-1);
    }
    if (tweenAlpha) {
        // The tween reads its start from the graphic, so the initial alpha has to be in place
        // first.
        SetAlpha(*elementToTween, initialAlpha);
        const Ref<Graphic> target = elementToTween;
        auto fade = tweens.To<float>(
            this, [target] { return target ? AlphaOf(*target) : 0.0f; },
            [target](float alpha) {
                if (target) SetAlpha(*target, alpha);
            },
            finalAlpha, tweenTime);
        // The sequence's ease shapes the fade.
        fade->SetEase(platform::tween::Ease::LINEAR);
        sequence->Append(fade);
    }
    isPlaying = true;
    sequence->PlayForward();
}
