/*
 * Answers the tutorial's request for a bid by framing its own object. The subscription is made in
 * Awake and kept in a member, with no tie to the object being enabled or disabled.
 */
#include "ui/tutorial/TutorialFocusPlaceBidButton.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/TutorialEvents.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "ui/tutorial/TutorialManager.h"

void TutorialFocusPlaceBidButton::Awake()
{
    if (Core::events) {
        focusRequest
            = Core::events->Subscribe(EventSystems::Callback<&TutorialFocusPlaceBidButton::OnFocusRequested>(this));
    }
}

void TutorialFocusPlaceBidButton::OnFocusRequested(const EventSystems::Tutorial::TutorialFocusBidForPlayer&)
{
    // Requests are ignored once the tutorial is finished or when there is no manager to move the
    // frame.
    if (TutorialManager::IsTutorialFinished() || !Core::tutorialManager) return;
    Core::tutorialManager->FocusObject(platform::engine::Ref(&GetGameObject()));
}
