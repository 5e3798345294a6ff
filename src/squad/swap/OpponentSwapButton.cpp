/*
 * Ties the swap button to whether a next opponent team is available. The check runs in Awake and
 * again on each NextOpponentTeamCached event, so the button can come alive after its screen has
 * opened.
 */
#include "squad/swap/OpponentSwapButton.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/INextOpponentSource.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"

void OpponentSwapButton::Awake()
{
    // The base must run first: it finds the button and the two face groups that the check then
    // writes.
    SwapButton::Awake();
    ShouldShowOpponentSwapButton();
}

void OpponentSwapButton::Start()
{
    opponentCached = Core::events->Subscribe(
        EventSystems::EventCallback<EventSystems::DataReceived::NextOpponentTeamCached>::Calling(
            [this] { ShouldShowOpponentSwapButton(); }, this));
}

void OpponentSwapButton::OnDestroy()
{
    opponentCached.Reset();
}

// The base class also asks this when its press lock ends, so an opponent lost meanwhile leaves the
// button disabled.
bool OpponentSwapButton::IsUsable() const
{
    INextOpponentSource* source = Core::NextOpponentSource();
    return source != nullptr && source->GetNextOpponentTeam() != nullptr;
}

void OpponentSwapButton::ShouldShowOpponentSwapButton()
{
    const bool known = IsUsable();
    if (button) button->SetInteractable(known);
    // Without an opponent both faces become fully transparent, so nothing of them is drawn.
    if (initialStateCanvasGroup) initialStateCanvasGroup->alpha = known ? 1.0f : 0.0f;
    if (swapStateCanvasGroup) swapStateCanvasGroup->alpha = 0.0f;
}

void OpponentSwapButton::ThrowSwapEvent()
{
    Core::events->Trigger(EventSystems::OpponentPlatesSwapping{});
}
