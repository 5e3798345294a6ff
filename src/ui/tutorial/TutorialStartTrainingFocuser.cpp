/*
 * Subscribes to the tutorial's focus request at start and answers it by handing its own game
 * object to the tutorial manager.
 */
#include "ui/tutorial/TutorialStartTrainingFocuser.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/TutorialEvents.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "ui/tutorial/TutorialManager.h"

void TutorialStartTrainingFocuser::Start()
{
    if (TutorialManager::IsTutorialFinished()) {
        SetEnabled(false);
        return;
    }
    if (Core::events) {
        focusRequest
            = Core::events->Subscribe(EventSystems::Callback<&TutorialStartTrainingFocuser::OnFocusRequested>(this));
    }
}

void TutorialStartTrainingFocuser::OnFocusRequested(const EventSystems::Tutorial::TutorialFocusStartTrainingButton&)
{
    // The tutorial may have finished, or its manager gone, since Start subscribed.
    if (TutorialManager::IsTutorialFinished() || !Core::tutorialManager) return;
    Core::tutorialManager->FocusObject(platform::engine::Ref(&GetGameObject()));
}
