#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class Label;
}

// A label that shows one economy amount as a plain number: no currency sprite, no suffix.
class BaseEconomyItemController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Label> economyValue;

    void SetValue(float value);

protected:
    void Awake() override;
};
