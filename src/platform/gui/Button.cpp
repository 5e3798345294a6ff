/*
 * Passes a click on to the listeners only while the button is active, enabled and interactable.
 */
#include "platform/gui/Button.h"

namespace platform::gui {

void Button::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

} // namespace platform::gui
