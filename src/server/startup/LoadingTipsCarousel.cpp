/*
 * Builds one endless sequence in Awake: wait, fade the label out, swap the text while it is
 * invisible, fade back in. Enabling the component restarts that sequence and disabling pauses it.
 */
#include "server/startup/LoadingTipsCarousel.h"

#include "core/text/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/gui/Label.h"
#include "platform/tween/TweenManager.h"

using platform::engine::Ref;
using platform::gui::Label;
using platform::tween::TweenManager;

std::string LoadingTipsCarousel::TipText(int number)
{
    return LocalizedText::Get("loading_tip_" + std::to_string(number), DEFAULT_TIP);
}

void LoadingTipsCarousel::Awake()
{
    if (!tipsText) tipsText = GetGameObject().GetComponentInChildren<Label>(true);
    ShowRandomTip();
    auto& tweens = TweenManager::Current();
    Ref<Label> label = tipsText;
    auto fadeTo = [&tweens, label, this](float alpha) {
        return tweens.To<float>(
            this, [label] { return label ? label->color.a / 255.0f : 0.0f; }, [this](float a) { SetAlpha(a); }, alpha,
            animationDuration);
    };
    sequence = tweens.CreateSequence(this);
    sequence->AppendInterval(secondsForNextTip)
        .Append(fadeTo(0.0f))
        .AppendCallback([this] { ShowRandomTip(); })
        .Append(fadeTo(1.0f))
        .SetLoops(-1);
    // The sequence has to outlive its pauses, because OnEnable restarts this same object. It stays
    // paused until then.
    sequence->SetAutoKill(false);
    sequence->Pause();
}

void LoadingTipsCarousel::OnEnable()
{
    if (sequence) sequence->Restart();
}

void LoadingTipsCarousel::OnDisable()
{
    if (sequence) sequence->Pause();
}

void LoadingTipsCarousel::ShowRandomTip()
{
    // The bound of 5 lets tips 1 to 4 be drawn. The previous tip is not excluded, so it can come
    // up again.
    if (tipsText) tipsText->SetText(TipText(platform::engine::Random::Range(1, TIP_COUNT + 1)));
}

void LoadingTipsCarousel::SetAlpha(float alpha)
{
    if (!tipsText) return;
    const float clamped = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128.
    tipsText->color.a = static_cast<decltype(tipsText->color.a)>(clamped * 255.0f + 0.5f);
}
