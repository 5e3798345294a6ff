#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class DebugPropertyField;

// A button of the debug scene that adds a fixed amount to one number field.
class DebugAddButton : public platform::engine::Component {
public:
    float ammountToAdd = 1;
    platform::engine::Ref<DebugPropertyField> propertyField;

    DebugAddButton() = default;
    explicit DebugAddButton(float amount) : ammountToAdd(amount) {}

    void PropertyValueAdd();

protected:
    void Awake() override;
};
