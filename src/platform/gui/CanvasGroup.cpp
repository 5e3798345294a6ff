#include "platform/gui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace platform::gui {

CanvasGroup::Effect CanvasGroup::On(const engine::GameObject& object)
{
    Effect effect;
    const engine::GameObject* at = &object;
    engine::Ref<engine::GameObject> parent;
    while (at) {
        for (const auto& group : at->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            effect.alpha *= group->alpha;
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
            if (group->ignoreParentGroups) return effect;
        }
        parent = at->Parent();
        at = parent.Get();
    }
    return effect;
}

} // namespace platform::gui
