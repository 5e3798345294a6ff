/*
 * Shows one tab's content at a time and keeps the buttons in step. Awake sorts the buttons by
 * tabNumber, hides everything and opens tab 0; later switches go through ActivateTabContent.
 */
#include "ui/navigation/TabManager.h"

#include "core/log/Log.h"
#include "core/util/VisibilityExtension.h"
#include "platform/engine/GameObject.h"
#include "ui/navigation/TabButton.h"

#include <algorithm>

void TabManager::Awake()
{
    const auto buttons = GetGameObject().GetComponentsInChildren<TabButton>(true);
    // On a mismatch tabs stays unfilled and no first tab is opened.
    if (buttons.size() != tabContents.size()) {
        Log::Error("Tabs and TabContents number are different.");
        return;
    }
    tabs.assign(buttons.size(), {});
    for (const auto& button : buttons) {
        // Out-of-range numbers are skipped, leaving an empty slot; of two equal numbers the last
        // one found keeps the slot.
        if (button->tabNumber < 0 || button->tabNumber >= static_cast<int>(tabs.size())) continue;
        tabs[button->tabNumber] = button;
        button->tabManager = this;
        button->SetEnabled(false);
        HideTabContent(button->tabNumber);
    }
    ActivateTabContent(0, false);
}

void TabManager::ActivateTabContent(int index, bool /*veryFast*/)
{
    if (index == currentTabIndex || tabContents.empty()) {
        return;
    }
    if (currentTabIndex >= 0) {
        HideTabContent(currentTabIndex);
        SetButton(currentTabIndex, false);
    }
    // With three tabs, 7 becomes 2 and -1 becomes 0. The old tab is hidden first, so clamping back
    // onto it still leaves it shown.
    currentTabIndex = std::clamp(index, 0, static_cast<int>(tabContents.size()) - 1);
    ShowTabContent(currentTabIndex);
    SetButton(currentTabIndex, true);
}

void TabManager::SetButton(int index, bool enabled)
{
    // Slots can be empty, or tabs shorter than tabContents, after a failed Awake.
    if (index >= 0 && index < static_cast<int>(tabs.size()) && tabs[index]) tabs[index]->SetEnabled(enabled);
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
