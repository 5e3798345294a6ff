/*
 * Passes clicks to the tab group and shows the enabled or disabled look the group assigns. Every
 * entry point looks up its parts first, since the group may call SetEnabled before this button has
 * awoken.
 */
#include "ui/navigation/TabButton.h"

#include "core/locator/Core.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "ui/navigation/TabManager.h"

void TabButton::FindParts()
{
    if (found) return;
    // Set before searching, so optional parts that are absent are not searched for again.
    found = true;
    if (!enabledObject) enabledObject = GetGameObject().Find("Enabled");
    if (!disabledObject) disabledObject = GetGameObject().Find("Disabled");
    if (!tabManager) tabManager = GetGameObject().GetComponentInParent<TabManager>();
}

void TabButton::Awake()
{
    FindParts();
    if (auto button = GetComponent<platform::gui::Button>())
        button->onClick.AddListener(this, [this] { ActivateThisTab(); });
}

void TabButton::ActivateThisTab()
{
    FindParts();
    if (tabManager) tabManager->ActivateTabContent(tabNumber, false);
    // Plays even when the tab is already current and the group changes nothing.
    if (Core::soundManager && !onClickSound.key.empty()) Core::soundManager->PlaySound(onClickSound);
}

void TabButton::SetEnabled(bool enable)
{
    FindParts();
    isEnabled = enable;
    if (enabledObject) enabledObject->SetActive(enable);
    if (disabledObject) disabledObject->SetActive(!enable);
}
