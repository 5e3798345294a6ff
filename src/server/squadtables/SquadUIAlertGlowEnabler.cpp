/*
 * Decides when the squad button glows. The answer comes from the shared alert helper; a squad
 * update runs UpdateVisibility again, and reaching the squad page turns the alert off.
 * OnChildCreated sets up both listeners and DestroyChild drops them.
 */
#include "server/squadtables/SquadUIAlertGlowEnabler.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/RedrawOn.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "ui/alerts/UIAlertStateHelper.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/PaginationInterface.h"

bool SquadUIAlertGlowEnabler::ShouldEnableUIAlert()
{
    return Core::uiAlertStateHelper && Core::uiAlertStateHelper->ShouldShowSquadMenuButtonGlow();
}

void SquadUIAlertGlowEnabler::OnChildCreated()
{
    // Left empty, the pager is the main frame's, found from the frame this glow sits in.
    if (!horizontalScrollSnap) {
        // Climbs until the main frame or the topmost object, so the search below starts from the
        // root when no frame has that name. If no pager is found, only squad updates drive the
        // glow.
        platform::engine::Ref<platform::engine::GameObject> frame(&GetGameObject());
        while (frame && frame->Parent() && frame->Name() != MainFrameTemplates::MAIN_FRAME) frame = frame->Parent();
        if (auto pager = frame ? frame->Find(MainFrameTemplates::PAGER) : nullptr) {
            horizontalScrollSnap = pager->GetComponent<platform::gui::HorizontalScrollSnap>();
        }
    }
    if (horizontalScrollSnap) {
        pageListener
            = horizontalScrollSnap->onSelectionPageChanged.AddListener(this, [this](int page) { OnPageChanged(page); });
    }
    squadUpdated = EventSystems::RedrawOn<EventSystems::DataReceived::PlayerSquadUpdated>(
        this, &SquadUIAlertGlowEnabler::UpdateVisibility);
}

void SquadUIAlertGlowEnabler::DestroyChild()
{
    // The listener id means something only when a pager was found.
    if (horizontalScrollSnap) horizontalScrollSnap->onSelectionPageChanged.RemoveListener(pageListener);
    squadUpdated = {};
}

void SquadUIAlertGlowEnabler::OnPageChanged(int page)
{
    if (page == PaginationInterface::SQUAD_PAGE) DisableUIAlert();
}
