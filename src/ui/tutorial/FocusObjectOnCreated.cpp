/*
 * While the tutorial is unfinished, hands its own object to the tutorial manager as the focus,
 * FOCUS_DELAY after waking.
 */
#include "ui/tutorial/FocusObjectOnCreated.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/tutorial/TutorialManager.h"

void FocusObjectOnCreated::Awake()
{
    if (TutorialManager::IsTutorialFinished()) return;
    auto sequence = platform::tween::TweenManager::Current().CreateSequence(this);
    sequence->AppendInterval(FOCUS_DELAY).AppendCallback([this] {
        // The manager is looked up when the delay ends, so it need not exist at Awake.
        if (Core::tutorialManager) Core::tutorialManager->FocusObject(platform::engine::Ref(&GetGameObject()));
    });
}
