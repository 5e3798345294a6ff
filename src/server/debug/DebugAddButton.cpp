/*
 * A click passes this button's fixed amount to a number field, the one assigned or else one found
 * among its parents; without a field nothing happens.
 */
#include "server/debug/DebugAddButton.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "server/debug/DebugPropertyField.h"

void DebugAddButton::Awake()
{
    if (!propertyField) propertyField = GetGameObject().GetComponentInParent<DebugPropertyField>();
    if (auto button = GetGameObject().GetComponent<platform::gui::Button>()) {
        button->onClick.AddListener(this, [this] { PropertyValueAdd(); });
    }
}

void DebugAddButton::PropertyValueAdd()
{
    if (propertyField) propertyField->ChangeValue(ammountToAdd, true);
}
