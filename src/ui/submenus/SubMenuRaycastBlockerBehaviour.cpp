/*
 * Switches the raycast flag of one graphic from sub-menu events: on at SubMenuEnter, off at
 * SubMenuExit, whichever sub-menu they name.
 */
#include "ui/submenus/SubMenuRaycastBlockerBehaviour.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Graphic.h"

void SubMenuRaycastBlockerBehaviour::Awake()
{
    if (!raycastBlocker) raycastBlocker = GetComponent<platform::gui::Graphic>();
    // Starts off, since a graphic that covers the screen would otherwise catch touches before the
    // first sub-menu is opened. Without an event system it stays off.
    if (raycastBlocker) raycastBlocker->raycastTarget = false;
    if (!Core::events) return;
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::Callback<&SubMenuRaycastBlockerBehaviour::OnSubmenuEnter>(this)));
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::Callback<&SubMenuRaycastBlockerBehaviour::OnSubmenuExit>(this)));
}

void SubMenuRaycastBlockerBehaviour::OnSubmenuEnter(const EventSystems::SubMenuEnter&)
{
    if (raycastBlocker) raycastBlocker->raycastTarget = true;
}

void SubMenuRaycastBlockerBehaviour::OnSubmenuExit(const EventSystems::SubMenuExit&)
{
    if (raycastBlocker) raycastBlocker->raycastTarget = false;
}
