#pragma once

#include "platform/engine/Component.h"

#include <cstdint>

namespace platform::engine {
class GameObject;
}

namespace platform::gui {

// Fades, disables or lets touches through a whole subtree. Nested groups multiply their alpha
// and combine their flags, up to a group that ignores its parents.
class CanvasGroup : public engine::Component {
public:
    // Reads and writes as a bool; a write that changes it counts as a change of the groups.
    class Flag {
    public:
        Flag(bool value) : value(value) {}
        Flag(const Flag&) = default;
        Flag& operator=(const Flag& other) { return *this = other.value; }
        Flag& operator=(bool next)
        {
            if (next != value) {
                value = next;
                ++changes;
            }
            return *this;
        }
        operator bool() const { return value; }

    private:
        bool value;
    };

    float alpha = 1.0f;
    Flag interactable = true;
    bool blocksRaycasts = true;
    Flag ignoreParentGroups = false;

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined effect of every group on the object and above it.
    static Effect On(const engine::GameObject& object);

    // Grows whenever a group may take input from the controls below it or give it back: its
    // interactable or ignoreParentGroups flag changed, or it was enabled, disabled or destroyed.
    // Controls ask the groups above them again only after it grew.
    static std::uint64_t Changes() { return changes; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RequestDestroy() override;

private:
    // Widgets live on the main thread only.
    static inline std::uint64_t changes = 0;
};

} // namespace platform::gui
