/*
 * Shows and hides UI either by switching the object's active state or through a canvas group,
 * whose alpha and two input flags are kept in step. The fading form sets the flags first and
 * leaves the alpha to a tween.
 */
#include "core/util/VisibilityExtension.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/tween/TweenManager.h"

void VisibilityExtension::SetVisible(platform::engine::GameObject& obj, bool visible)
{
    // A canvas group takes precedence, and the active state is then left alone: an inactive object
    // stays inactive even when shown.
    if (const auto group = obj.GetComponent<platform::gui::CanvasGroup>()) {
        SetVisible(*group, visible);
        return;
    }
    obj.SetActive(visible);
}

void VisibilityExtension::SetVisible(platform::gui::CanvasGroup& group, bool visible)
{
    group.alpha = visible ? 1.0F : 0.0F;
    group.interactable = visible;
    group.blocksRaycasts = visible;
}

std::shared_ptr<platform::tween::Tween> VisibilityExtension::SetVisibleWithFade(
    platform::engine::Owner owner, platform::gui::CanvasGroup& group, bool visible, float fadeTime)
{
    group.interactable = visible;
    group.blocksRaycasts = visible;
    // The fade can outlive the group, so both callbacks hold a Ref and test it before use.
    platform::engine::Ref<platform::gui::CanvasGroup> target(group);
    // The tween reads its start from the group, so a fade begun halfway goes on from the current
    // alpha.
    return platform::tween::TweenManager::Current().To<float>(
        std::move(owner), [target] { return target ? target->alpha : 0.0F; },
        [target](float alpha) {
            if (target) {
                target->alpha = alpha;
            }
        },
        visible ? 1.0F : 0.0F, fadeTime);
}
