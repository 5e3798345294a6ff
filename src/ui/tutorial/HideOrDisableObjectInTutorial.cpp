/*
 * Keeps one control hidden or locked until the tutorial is finished. Start and both tutorial
 * events lead to Evaluate, which reads the finished state afresh and does not rely on which event
 * arrived.
 */
#include "ui/tutorial/HideOrDisableObjectInTutorial.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/TutorialEvents.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "ui/tutorial/TutorialManager.h"

void HideOrDisableObjectInTutorial::Awake()
{
    if (!possibleButtonComponent) possibleButtonComponent = GetComponent<platform::gui::Button>();
    // Without an event system the state is still set once, by Start, but no event updates it
    // later.
    if (!Core::events) return;
    // Kept while the object is hidden, so that the end of the tutorial can show it again.
    tutorialEvents.Add(
        Core::events->Subscribe(EventSystems::Callback<&HideOrDisableObjectInTutorial::OnTutorialStarted>(this)));
    tutorialEvents.Add(
        Core::events->Subscribe(EventSystems::Callback<&HideOrDisableObjectInTutorial::OnTutorialFinished>(this)));
}

void HideOrDisableObjectInTutorial::Start()
{
    Evaluate();
}

void HideOrDisableObjectInTutorial::OnTutorialStarted(const EventSystems::Tutorial::TutorialStarted&)
{
    Evaluate();
}

void HideOrDisableObjectInTutorial::OnTutorialFinished(const EventSystems::Tutorial::TutorialFinished&)
{
    Evaluate();
}

void HideOrDisableObjectInTutorial::Evaluate()
{
    const bool finished = TutorialManager::IsTutorialFinished();
    // Hiding takes precedence over locking: with `hide` set, the button's interactable state is
    // left alone even when a button was found.
    if (hide) {
        GetGameObject().SetActive(finished);
    } else if (possibleButtonComponent) {
        possibleButtonComponent->SetInteractable(finished);
    }
}
