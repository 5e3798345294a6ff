/*
 * Takes the graphic's material away in Awake and wraps the button's transition so that the
 * material returns only in the DISABLED state, before the earlier transition runs.
 */
#include "ui/buttons/ButtonChangeMaterialOnDisable.h"

#include "platform/gui/Graphic.h"
#include "platform/gui/Material.h"

void ButtonChangeMaterialOnDisable::Awake()
{
    Button::Awake();
    if (targetGraphic) {
        storedMaterial = targetGraphic->material;
        targetGraphic->material = nullptr;
    }
    // The material first, then the button's own look for the state.
    transition = [this, own = std::move(transition)](platform::gui::Selectable& self, State state) {
        if (targetGraphic) targetGraphic->material = state == State::DISABLED ? storedMaterial : nullptr;
        if (own) own(self, state);
    };
}
