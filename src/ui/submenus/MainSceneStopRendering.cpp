/*
 * Toggles the main scene's canvas group on sub-menu events: hidden once an opening slide has
 * finished, visible again on the next enter or exit. The handlers ignore which sub-menu sent the
 * event, so switching from one to another shows the scene until the new one has finished sliding
 * in.
 */
#include "ui/submenus/MainSceneStopRendering.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/util/VisibilityExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"

void MainSceneStopRendering::Start()
{
    if (!canvasGroup) canvasGroup = GetComponent<platform::gui::CanvasGroup>();
    // Without an event system nothing is subscribed and the group's visibility is left as it is.
    if (!Core::events) return;
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::Callback<&MainSceneStopRendering::OnSubMenuOpenAnimationFinished>(this)));
    subscriptions.Add(Core::events->Subscribe(EventSystems::Callback<&MainSceneStopRendering::OnSubMenuEnter>(this)));
    subscriptions.Add(Core::events->Subscribe(EventSystems::Callback<&MainSceneStopRendering::OnSubMenuExit>(this)));
}

void MainSceneStopRendering::OnSubMenuOpenAnimationFinished(const EventSystems::SubMenuOpenAnimationFinished&)
{
    if (canvasGroup) VisibilityExtension::SetVisible(*canvasGroup, false);
}

void MainSceneStopRendering::OnSubMenuEnter(const EventSystems::SubMenuEnter&)
{
    if (canvasGroup) VisibilityExtension::SetVisible(*canvasGroup, true);
}

void MainSceneStopRendering::OnSubMenuExit(const EventSystems::SubMenuExit&)
{
    if (canvasGroup) VisibilityExtension::SetVisible(*canvasGroup, true);
}
