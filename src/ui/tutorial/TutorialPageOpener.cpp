/*
 * Moves the tutorial on when the pager reaches this opener's page, or when the tutorial starts
 * with that page already open. Both events lead to OpenTutorialSteps, where a subclass can call
 * ShowNextStepAfter for its steps.
 */
#include "ui/tutorial/TutorialPageOpener.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/TutorialEvents.h"
#include "core/locator/Core.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/tutorial/TutorialManager.h"

void TutorialPageOpener::Awake()
{
    if (!Core::events) return;
    subscriptions.Add(Core::events->Subscribe(EventSystems::Callback<&TutorialPageOpener::OnPageChanged>(this)));
    subscriptions.Add(Core::events->Subscribe(EventSystems::Callback<&TutorialPageOpener::OnTutorialStarted>(this)));
}

void TutorialPageOpener::OnPageChanged(const EventSystems::SwipeNavigationPageChanged& event)
{
    if (event.pageNum == pageNum) OpenTutorialSteps();
}

void TutorialPageOpener::OnTutorialStarted(const EventSystems::Tutorial::TutorialStarted&)
{
    if (Core::pagination && Core::pagination->CurrentPage() == pageNum) OpenTutorialSteps();
}

void TutorialPageOpener::ShowNextStepAfter(int stepIndex)
{
    // The comparison makes repeated visits harmless: once the tutorial has moved past stepIndex,
    // nothing happens.
    if (Core::tutorialManager && Core::tutorialManager->GetCurrentTutorialStepIndex() == stepIndex) {
        Core::tutorialManager->ShowNextTutorialStep();
    }
}
