#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform::engine {
class GameObject;
}
class TabButton;

// A set of tabs, one content object and one TabButton (among its children) per tab number; one
// tab is shown at a time, tab 0 first.
class TabManager : public platform::engine::Component {
public:
    std::vector<platform::engine::Ref<platform::engine::GameObject>> tabContents;
    // Indexed by tab number; filled when the group is made.
    std::vector<platform::engine::Ref<TabButton>> tabs;
    // -1 before the first activation.
    int currentTabIndex = -1;

    // Nothing when `index` is the current tab; otherwise hides the current content and shows
    // the one of `index`, clamped to the tabs there are. `veryFast` changes nothing.
    void ActivateTabContent(int index, bool veryFast);
    void HideTabContent(int index);
    void ShowTabContent(int index);

protected:
    void Awake() override;

private:
    void SetButton(int index, bool enabled);
};
