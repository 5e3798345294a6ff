/*
 * Inverts the toggle on each click of the object's button; without a button no listener is added,
 * and without a toggle a click changes nothing.
 */
#include "ui/buttons/ButtonToggle.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Toggle.h"

void ButtonToggle::Awake()
{
    if (!toggleToControl) toggleToControl = GetGameObject().GetComponentInParent<platform::gui::Toggle>();
    if (const auto button = GetComponent<platform::gui::Button>()) {
        button->onClick.AddListener(this, [this] {
            if (toggleToControl) toggleToControl->SetIsOn(!toggleToControl->IsOn());
        });
    }
}
