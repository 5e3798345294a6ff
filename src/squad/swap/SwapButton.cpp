/*
 * Runs a press on a two-faced button: the swapped flag flips, one sequence fades both faces and
 * then briefly locks the button, and the subclass announces the swap. The flag is the truth about
 * which face shows, and EnsureCanvasAlphas sets the opacities to match it.
 */
#include "squad/swap/SwapButton.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

using platform::engine::Ref;
using platform::gui::CanvasGroup;

namespace {

std::shared_ptr<platform::tween::Tween> FadeTween(
    platform::engine::Component& owner, Ref<CanvasGroup> group, float seconds)
{
    // Aims at the complement of the current opacity: 1 goes to 0, and a fade caught at 0.25 turns
    // towards 0.75. The exact 0 or 1 is set when the sequence completes.
    const float target = group ? 1.0f - group->alpha : 0.0f;
    return SwapButton::FadeGroup(owner, std::move(group), target, seconds);
}

} // namespace

std::shared_ptr<platform::tween::Tween> SwapButton::FadeGroup(
    platform::engine::Component& owner, Ref<CanvasGroup> group, float alpha, float seconds)
{
    if (!group) return nullptr;
    return platform::tween::TweenManager::Current().To<float>(
        &owner, [group] { return group ? group->alpha : 0.0f; },
        [group](float a) {
            // Tested on every step, because the group may be destroyed while the tween runs.
            if (group) group->alpha = a;
        },
        alpha, seconds);
}

void SwapButton::Awake()
{
    if (!button) button = GetComponent<platform::gui::Button>();
    auto faceGroup = [this](const char* name) {
        auto face = GetGameObject().Find(name);
        return face ? face->GetComponent<CanvasGroup>() : Ref<CanvasGroup>();
    };
    // Groups assigned beforehand win; the lookup by part name only fills empty ones.
    if (!initialStateCanvasGroup) initialStateCanvasGroup = faceGroup(INITIAL_FACE);
    if (!swapStateCanvasGroup) swapStateCanvasGroup = faceGroup(SWAP_FACE);
    if (button) {
        button->onClick.AddListener(this, [this] { SwapCanvasGroupAlphas(); });
        button->onClick.AddListener(this, [this] { ThrowSwapEvent(); });
    }
    EnsureCanvasAlphas();
}

void SwapButton::SwapCanvasGroupAlphas()
{
    swapped = !swapped;
    // The old sequence is stopped first, or its tweens would write the same opacities as the new
    // ones.
    if (fade) fade->Kill();
    auto& tweens = platform::tween::TweenManager::Current();
    fade = tweens.CreateSequence(this);
    fade->Append(FadeTween(*this, initialStateCanvasGroup, fadeTime));
    fade->Join(FadeTween(*this, swapStateCanvasGroup, fadeTime));
    // The lock begins only after the fade, so a press during the fade can still reverse it. With
    // the default times the button locks at 0.25 s and is released at 0.45 s.
    fade->AppendCallback([this] {
        if (button) button->SetInteractable(false);
    });
    fade->AppendInterval(LOCK_TIME);
    fade->AppendCallback([this] {
        if (button) button->SetInteractable(IsUsable());
    });
    fade->OnComplete(platform::engine::BindToOwner(this, [this] { EnsureCanvasAlphas(); }));
}

void SwapButton::EnsureCanvasAlphas()
{
    if (initialStateCanvasGroup) initialStateCanvasGroup->alpha = swapped ? 0.0f : 1.0f;
    if (swapStateCanvasGroup) swapStateCanvasGroup->alpha = swapped ? 1.0f : 0.0f;
}

// Dims both faces equally and leaves the swapped flag alone, which lets EnableButton bring the
// right face back.
void SwapButton::DisableButton()
{
    if (button) button->SetInteractable(false);
    if (initialStateCanvasGroup) initialStateCanvasGroup->alpha = 0.1f;
    if (swapStateCanvasGroup) swapStateCanvasGroup->alpha = 0.1f;
}

void SwapButton::EnableButton()
{
    if (button) button->SetInteractable(true);
    EnsureCanvasAlphas();
}
