/*
 * When its button is clicked, walks the tab sets that the popup registered in tabManagers and
 * switches each one active in the hierarchy to tab 6, skipping empty references.
 */
#include "server/playerdetails/PlayerDetailsGoToOffersShortcut.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "ui/navigation/TabManager.h"

void PlayerDetailsGoToOffersShortcut::Awake()
{
    if (auto button = GetComponent<platform::gui::Button>())
        button->onClick.AddListener(this, [this] { GoToOffers(); });
}

void PlayerDetailsGoToOffersShortcut::GoToOffers()
{
    for (const auto& group : tabManagers) {
        if (group && group->GetGameObject().ActiveInHierarchy()) group->ActivateTabContent(OFFERS_TAB_INDEX, false);
    }
}
