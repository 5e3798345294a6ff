/*
 * Listens for the promotion rows request between OnEnable and OnDisable and answers it by framing
 * its own object.
 */
#include "ui/tutorial/StandingsTutorialOpener.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/TutorialEvents.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "ui/tutorial/TutorialManager.h"

void StandingsTutorialOpener::OnEnable()
{
    if (Core::events) {
        // Assigned, not added, so enabling again replaces the held subscription and does not
        // collect a second one.
        focusRequest
            = Core::events->Subscribe(EventSystems::Callback<&StandingsTutorialOpener::OnFocusPromoteSlots>(this));
    }
}

void StandingsTutorialOpener::OnDisable()
{
    focusRequest = {};
}

void StandingsTutorialOpener::OnFocusPromoteSlots(const EventSystems::Tutorial::TutorialFocusLeaguePromoteSlots&)
{
    if (Core::tutorialManager) Core::tutorialManager->FocusObject(platform::engine::Ref(&GetGameObject()));
}
