/*
 * Turns a subclass's yes or no into a fade of the canvas group's opacity. Awake lets the subclass
 * set itself up before the group is looked for, and Start makes the first check. The opacity
 * itself serves as the state that decides whether a fade may begin.
 */
#include "ui/alerts/UIAlertGlowBaseEnabler.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/tween/TweenManager.h"
#include "ui/tutorial/TutorialManager.h"

void UIAlertGlowBaseEnabler::Awake()
{
    OnChildCreated();
    Initialize();
}

void UIAlertGlowBaseEnabler::Start()
{
    UpdateVisibility();
}

void UIAlertGlowBaseEnabler::OnDestroy()
{
    DestroyChild();
}

void UIAlertGlowBaseEnabler::Initialize()
{
    // A group assigned beforehand is kept. A lookup that finds nothing is not repeated, because
    // initialized is set either way.
    if (initialized || canvasGroup) return;
    canvasGroup = GetComponent<platform::gui::CanvasGroup>();
    initialized = true;
    alreadyShown = false;
}

void UIAlertGlowBaseEnabler::UpdateVisibility()
{
    if (TutorialManager::IsTutorialFinished() && ShouldEnableUIAlert()) {
        EnableUIAlert();
    } else {
        DisableUIAlert();
    }
}

void UIAlertGlowBaseEnabler::EnableUIAlert()
{
    Initialize();
    // Exactly 0: a fade under way is left to finish.
    if (alreadyShown || !TutorialManager::IsTutorialFinished() || !canvasGroup || canvasGroup->alpha != 0.0f) return;
    FadeTo(1.0f);
    // Hiding does not clear this, so a glow that has been hidden stays away.
    alreadyShown = true;
}

void UIAlertGlowBaseEnabler::DisableUIAlert()
{
    Initialize();
    // Only a fully shown glow is hidden; a call made during a fade changes nothing.
    if (!canvasGroup || canvasGroup->alpha != 1.0f) return;
    FadeTo(0.0f);
}

void UIAlertGlowBaseEnabler::FadeTo(float alpha)
{
    platform::engine::Ref<platform::gui::CanvasGroup> group = canvasGroup;
    platform::tween::TweenManager::Current().To<float>(
        group, [group] { return group ? group->alpha : 0.0f; },
        [group](float value) {
            if (group) group->alpha = value;
        },
        alpha, FADE_DURATION);
}
