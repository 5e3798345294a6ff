#include "ui/editing/InputIntegerChecker.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/InputField.h"

void InputIntegerChecker::Awake()
{
    // A plain function: it holds nothing that could go away before the field.
    if (inputField) inputField->filter.AddValidator(&InputIntegerChecker::ValidateInput);
}

char32_t InputIntegerChecker::ValidateInput(const std::string&, int charIndex, char32_t addedChar)
{
    if (addedChar >= U'1' && addedChar <= U'9') return addedChar;
    if (addedChar == U'0' && charIndex != 0) return addedChar;
    return 0;
}
