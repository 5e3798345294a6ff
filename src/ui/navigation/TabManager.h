#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform::engine {
class GameObject;
}

// A set of tabs, one content object per tab number; one tab is shown at a time. The tab
// buttons are not part of it yet.
class TabManager : public platform::engine::Component {
public:
    std::vector<platform::engine::Ref<platform::engine::GameObject>> tabContents;
    // -1 before the first activation.
    int currentTabIndex = -1;

    // Nothing when `index` is the current tab; otherwise hides the current content and shows
    // the one of `index`, clamped to the tabs there are. `veryFast` changes nothing.
    void ActivateTabContent(int index, bool veryFast);
    void HideTabContent(int index);
    void ShowTabContent(int index);
};
