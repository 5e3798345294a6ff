#pragma once

#include "core/sound/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class GameObject;
}
class TabManager;

// One tab's button: a click shows its tab in the group above it.
class TabButton : public platform::engine::Component {
public:
    int tabNumber = 0;
    // Each optional; found as the children "Enabled" and "Disabled" when empty.
    platform::engine::Ref<platform::engine::GameObject> enabledObject;
    platform::engine::Ref<platform::engine::GameObject> disabledObject;
    // The group in its parents when empty.
    platform::engine::Ref<TabManager> tabManager;
    Sound onClickSound;

    void SetEnabled(bool enable);
    void ActivateThisTab();
    bool IsEnabled() const { return isEnabled; }

protected:
    void Awake() override;

private:
    void FindParts();

    bool isEnabled = false;
    bool found = false;
};
