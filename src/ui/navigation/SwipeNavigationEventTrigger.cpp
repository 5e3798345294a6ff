/*
 * Forwards the pager's callbacks as game events. Awake subscribes, but nothing is forwarded until
 * Start has run, so page changes during setup stay silent. A page change closes a gate for a tenth
 * of a second, which a tween counts down.
 */
#include "ui/navigation/SwipeNavigationEventTrigger.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/tween/TweenManager.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"

void SwipeNavigationEventTrigger::Awake()
{
    auto pager = GetComponent<platform::gui::HorizontalScrollSnap>();
    if (!pager) return;
    pager->onSelectionPageChanged.AddListener(this, [this](int page) { TriggerPageChanged(page); });
    pager->onSelectionChangeStarted.AddListener(this, [this] { TriggerSwipeStart(); });
    pager->onSelectionChangeEnded.AddListener(this, [this] { TriggerSwipeEnd(); });
}

void SwipeNavigationEventTrigger::Start()
{
    startTriggeringEvents = true;
}

void SwipeNavigationEventTrigger::TriggerPageChanged(int page)
{
    if (!startTriggeringEvents || delayToTrigerSwipeAgain != 0.0f) return;
    // Set before the event goes out, so a page change caused by a listener is already dropped.
    delayToTrigerSwipeAgain = TIME_TO_TRIGGER_SWIPES_AGAIN;
    if (Core::events) Core::events->Trigger(EventSystems::SwipeNavigationPageChanged{page});
    if (Core::hardwareBackButtonBehavior) Core::hardwareBackButtonBehavior->DismissAllItems();
    auto& tweens = platform::tween::TweenManager::Current();
    // The gate reopens when the value is exactly 0, the tween's end value. A second change 0.05
    // seconds after the first is ignored.
    delayTween = tweens.To<float>(
        this, [this] { return delayToTrigerSwipeAgain; }, [this](float value) { delayToTrigerSwipeAgain = value; },
        0.0f, TIME_TO_TRIGGER_SWIPES_AGAIN);
    delayTween->SetEase(platform::tween::Ease::LINEAR);
}

void SwipeNavigationEventTrigger::TriggerSwipeStart()
{
    if (!startTriggeringEvents || delayToTrigerSwipeAgain != 0.0f) return;
    if (Core::events) Core::events->Trigger<EventSystems::SwipeNavigationStarts>();
}

void SwipeNavigationEventTrigger::TriggerSwipeEnd()
{
    // Ignores the gate, so the end of a swipe is still reported right after its page change.
    if (!startTriggeringEvents) return;
    if (Core::events) Core::events->Trigger<EventSystems::SwipeNavigationEnds>();
}
