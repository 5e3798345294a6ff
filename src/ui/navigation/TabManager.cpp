#include "ui/navigation/TabManager.h"

#include "core/util/VisibilityExtension.h"
#include "platform/engine/GameObject.h"

#include <algorithm>

void TabManager::ActivateTabContent(int index, bool /*veryFast*/)
{
    if (index == currentTabIndex || tabContents.empty()) {
        return;
    }
    if (currentTabIndex >= 0) {
        HideTabContent(currentTabIndex);
    }
    currentTabIndex = std::clamp(index, 0, static_cast<int>(tabContents.size()) - 1);
    ShowTabContent(currentTabIndex);
}

void TabManager::HideTabContent(int index)
{
    if (index >= 0 && index < static_cast<int>(tabContents.size()) && tabContents[index]) {
        VisibilityExtension::SetVisible(*tabContents[index], false);
    }
}

void TabManager::ShowTabContent(int index)
{
    if (index >= 0 && index < static_cast<int>(tabContents.size()) && tabContents[index]) {
        VisibilityExtension::SetVisible(*tabContents[index], true);
    }
}
