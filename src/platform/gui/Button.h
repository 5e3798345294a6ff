/*
 * Declares a selectable control that turns pointer clicks into calls to its onClick listeners.
 */
#pragma once

#include "platform/gui/IPointerClickHandler.h"
#include "platform/gui/Listeners.h"
#include "platform/gui/Selectable.h"

namespace platform::gui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Listeners<> onClick;

    void OnPointerClick(PointerEventData& pointer) override;
};

} // namespace platform::gui
