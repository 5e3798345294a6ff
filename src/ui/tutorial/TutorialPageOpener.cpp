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
    Core::events->Subscribe(EventSystems::Callback<&TutorialPageOpener::OnPageChanged>(this));
    Core::events->Subscribe(EventSystems::Callback<&TutorialPageOpener::OnTutorialStarted>(this));
    subscribed = true;
}

void TutorialPageOpener::OnDestroy()
{
    if (!Core::events || !subscribed) return;
    Core::events->Unsubscribe(EventSystems::Callback<&TutorialPageOpener::OnPageChanged>(this));
    Core::events->Unsubscribe(EventSystems::Callback<&TutorialPageOpener::OnTutorialStarted>(this));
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
    if (Core::tutorialManager && Core::tutorialManager->GetCurrentTutorialStepIndex() == stepIndex) {
        Core::tutorialManager->ShowNextTutorialStep();
    }
}
