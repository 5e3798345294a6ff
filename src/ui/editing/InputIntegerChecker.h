#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace platform::gui {
class InputField;
}

// Lets only positive whole numbers be typed into its field: no sign, no leading zero.
class InputIntegerChecker : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::InputField> inputField;

    static char32_t ValidateInput(const std::string& text, int charIndex, char32_t addedChar);

protected:
    void Awake() override;
};
