#pragma once

#include "platform/engine/Component.h"

namespace platform::engine {
class GameObject;
}

namespace platform::gui {

// Fades, disables or lets touches through a whole subtree. Nested groups multiply their alpha
// and combine their flags, up to a group that ignores its parents.
class CanvasGroup : public engine::Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined effect of every group on the object and above it.
    static Effect On(const engine::GameObject& object);
};

} // namespace platform::gui
