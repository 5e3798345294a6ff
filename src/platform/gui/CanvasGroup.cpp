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

} // namespace platform::gui
