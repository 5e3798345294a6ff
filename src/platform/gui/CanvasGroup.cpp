/*
 * Combines the groups on an object and its ancestors into one effect, walking upward until a group
 * ignores its parents. The enable, disable and destroy hooks raise a shared counter that tells
 * controls to ask again.
 */
#include "platform/gui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace platform::gui {

CanvasGroup::Effect CanvasGroup::On(const engine::GameObject& object)
{
    Effect effect;
    const engine::GameObject* at = &object;
    engine::Ref<engine::GameObject> parent;
    while (at) {
        bool topmost = false;
        at->VisitComponents<CanvasGroup>([&](const CanvasGroup& group) {
            if (!group.IsActiveAndEnabled()) return true;
            // Nested alphas of 0.5 and 0.4 give 0.2. A group that ignores its parents still
            // applies its own values before the walk stops.
            effect.alpha *= group.alpha;
            effect.interactable = effect.interactable && group.interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group.blocksRaycasts;
            topmost = group.ignoreParentGroups;
            return !topmost;
        });
        if (topmost) return effect;
        parent = at->Parent();
        at = parent.Get();
    }
    return effect;
}

void CanvasGroup::OnEnable()
{
    ++changes;
}

void CanvasGroup::OnDisable()
{
    ++changes;
}

void CanvasGroup::RequestDestroy()
{
    // The group stops counting at once, before its OnDisable at the end of the frame.
    ++changes;
    Component::RequestDestroy();
}

} // namespace platform::gui
