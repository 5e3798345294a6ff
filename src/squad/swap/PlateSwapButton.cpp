/*
 * Announces PlatesStartSwapping on a press; the base class does the fading.
 */
#include "squad/swap/PlateSwapButton.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"

void PlateSwapButton::ThrowSwapEvent()
{
    Core::events->Trigger(EventSystems::PlatesStartSwapping{});
}
