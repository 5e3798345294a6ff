/*
 * Finds its button on Awake and, on each click, asks the popup manager, when there is one, for the
 * rules set in rulesToOpen.
 */
#include "ui/popups/ButtonRules.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "ui/popups/PopupManager.h"

void ButtonRules::Awake()
{
    if (!button) button = GetComponent<platform::gui::Button>();
    if (button) button->onClick.AddListener(this, [this] { ShowRules(); });
}

void ButtonRules::ShowRules()
{
    if (Core::popupManager) Core::popupManager->ShowRulesPopup(rulesToOpen);
}
