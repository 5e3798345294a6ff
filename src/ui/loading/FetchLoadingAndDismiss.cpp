/*
 * Switches canvas groups between a loading state and a content state. Each switch first kills the
 * fades of the one before, then sets the groups and the spinner, and records the state in a flag
 * that Start reads later. ShowLoading and HideLoading act at once, while HideLoadingWithAnimation
 * runs its fades side by side and keeps them in a list so they can be stopped.
 */
#include "ui/loading/FetchLoadingAndDismiss.h"

#include "core/log/Log.h"
#include "core/util/VisibilityExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Ui.h"
#include "platform/tween/Tween.h"
#include "ui/animation/RadialLoadingView.h"

using platform::gui::CanvasGroup;

void FetchLoadingAndDismiss::Awake()
{
    // Left empty by a template: its parts by child name.
    if (!loadingCanvasGroup) loadingCanvasGroup = platform::gui::ui::Part<CanvasGroup>(GetGameObject(), "Loading");
    if (!contentCanvasGroup) contentCanvasGroup = platform::gui::ui::Part<CanvasGroup>(GetGameObject(), "Content");
    // The icon is looked for on the loading group's own object, so the group has to be found
    // first.
    if (!loadingIcon && loadingCanvasGroup) {
        loadingIcon = loadingCanvasGroup->GetComponent<RadialLoadingView>();
    }
}

void FetchLoadingAndDismiss::OnEnable()
{
    if (showOnEnable) {
        ShowLoading();
    } else {
        HideLoading();
    }
}

// A spinner starts turning when it is enabled, which for a tree being created comes after this
// component's own enable: once all are awake, it turns only while loading.
void FetchLoadingAndDismiss::Start()
{
    if (!loading && loadingIcon) loadingIcon->Stop();
}

// The group starts hidden and fades in; touches follow at the start of the fade.
void FetchLoadingAndDismiss::FadeIn(CanvasGroup& group)
{
    VisibilityExtension::SetVisible(group, false);
    // The tween is kept so that KillFades can stop it if the state changes before it ends.
    auto fade = VisibilityExtension::SetVisibleWithFade(this, group, true, showContentAnimationDuration);
    fades.push_back(std::move(fade));
}

void FetchLoadingAndDismiss::KillFades()
{
    for (const auto& fade : fades) fade->Kill();
    fades.clear();
}

void FetchLoadingAndDismiss::ShowLoading()
{
    // Killed before any group is set, or a running fade would go on changing the alpha set below.
    KillFades();
    loading = true;
    if (contentCanvasGroup) VisibilityExtension::SetVisible(*contentCanvasGroup, false);
    for (const auto& group : extraCanvasGroup) {
        if (group) VisibilityExtension::SetVisible(*group, false);
    }
    if (loadingCanvasGroup) VisibilityExtension::SetVisible(*loadingCanvasGroup, true);
    if (loadingIcon) loadingIcon->Play();
}

void FetchLoadingAndDismiss::HideLoading()
{
    KillFades();
    loading = false;
    if (contentCanvasGroup) VisibilityExtension::SetVisible(*contentCanvasGroup, true);
    for (const auto& group : extraCanvasGroup) {
        if (group) VisibilityExtension::SetVisible(*group, true);
    }
    if (loadingCanvasGroup) VisibilityExtension::SetVisible(*loadingCanvasGroup, false);
    if (loadingIcon) loadingIcon->Stop();
}

void FetchLoadingAndDismiss::HideLoadingWithAnimation()
{
    if (!loadingCanvasGroup) {
        Log::Warning("[FetchLoadingAndDismiss] Null reference detected on method HideLoadingWithAnimation()");
        return;
    }
    // With the spinner already invisible there is nothing to fade out, and the content is left as
    // it is instead of being hidden and faded in again.
    if (!(loadingCanvasGroup->alpha > 0.0f)) {
        return;
    }
    KillFades();
    // Cleared here as well, so that a Start which comes after this call stops the icon.
    loading = false;
    if (contentCanvasGroup) FadeIn(*contentCanvasGroup);
    for (const auto& group : extraCanvasGroup) {
        if (group) FadeIn(*group);
    }
    // Back to full visibility first, so the fade out starts from the same point even when an
    // earlier one was cut short.
    VisibilityExtension::SetVisible(*loadingCanvasGroup, true);
    auto fadeOut
        = VisibilityExtension::SetVisibleWithFade(this, *loadingCanvasGroup, false, showContentAnimationDuration);
    fades.push_back(std::move(fadeOut));
    // The icon stops turning at once, while its group is still fading.
    if (loadingIcon) loadingIcon->Stop();
}
