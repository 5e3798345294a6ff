/*
 * Switches the pager's swiping off while the tutorial runs and on again when it finishes. The
 * state is read once on waking and then follows the tutorial's start and finish events.
 */
#include "ui/tutorial/BlockSwipeWhileInTutorial.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/TutorialEvents.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "ui/tutorial/TutorialManager.h"

void BlockSwipeWhileInTutorial::Awake()
{
    if (!horizontalScroll) horizontalScroll = GetComponent<platform::gui::HorizontalScrollSnap>();
    // The events report only later changes, so the present state has to be asked for; it is set
    // even when there is no event system.
    SetSwipe(TutorialManager::IsTutorialFinished());
    if (!Core::events) return;
    tutorialEvents.Add(
        Core::events->Subscribe(EventSystems::Callback<&BlockSwipeWhileInTutorial::OnTutorialStarted>(this)));
    tutorialEvents.Add(
        Core::events->Subscribe(EventSystems::Callback<&BlockSwipeWhileInTutorial::OnTutorialFinished>(this)));
}

void BlockSwipeWhileInTutorial::OnTutorialStarted(const EventSystems::Tutorial::TutorialStarted&)
{
    SetSwipe(false);
}

void BlockSwipeWhileInTutorial::OnTutorialFinished(const EventSystems::Tutorial::TutorialFinished&)
{
    SetSwipe(true);
}

void BlockSwipeWhileInTutorial::SetSwipe(bool enabled)
{
    // Only the swipe flag changes here; the page shown stays as it is.
    if (horizontalScroll) horizontalScroll->swipeEnabled = enabled;
}
