/*
 * Keeps one line of text in step with its label and placeholder, and tracks which field has the
 * focus. Edits from code and from typing pass the filter or lose a character, then meet in Change,
 * which stores, shows and reports them. The focus is a single reference in the shared UiState, so
 * at most one field holds it, and typing into another field does nothing.
 */
#include "platform/gui/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Label.h"
#include "platform/gui/ScreenKeyboard.h"
#include "platform/gui/UiState.h"
#include "platform/gui/Utf8.h"

namespace platform::gui {

// Text set from code is only cut to the limit; the validators see typed text alone.
void InputField::SetText(const std::string& value)
{
    Change(filter.Limit(value), true);
}

void InputField::SetTextWithoutNotify(const std::string& value)
{
    Change(filter.Limit(value), false);
}

// The text and its label are updated before the listeners run, so they see the new state. Equal
// text returns early and raises no event.
void InputField::Change(std::string value, bool notify)
{
    if (value == text) return;
    text = std::move(value);
    ShowText();
    if (notify) onValueChanged.Invoke(text);
}

void InputField::ShowText()
{
    if (textComponent) textComponent->SetText(text);
    if (placeholder) placeholder->SetEnabled(text.empty());
}

InputField* InputField::Focused()
{
    return UiState::Current().focusedField.Get();
}

bool InputField::IsFocused() const
{
    return UiState::Current().focusedField.Get() == this;
}

// The other field must end its edit while it still holds the focus: its deactivation returns at
// once when it is not focused, so taking the focus first would lose its end-edit event. A tap on
// the field already focused changes nothing.
void InputField::ActivateInputField()
{
    if (!IsActiveAndEnabled() || !IsInteractable() || IsFocused()) return;
    if (InputField* other = Focused()) other->DeactivateInputField();
    UiState::Current().focusedField = engine::Ref<InputField>(this);
    ScreenKeyboard::Open(text);
}

// The focus is cleared before the listeners run, so one that deactivates the field again stops at
// the first check and the edit ends once.
void InputField::DeactivateInputField()
{
    if (!IsFocused()) return;
    UiState::Current().focusedField = {};
    ScreenKeyboard::Hide();
    onEndEdit.Invoke(text);
}

void InputField::AppendText(const std::string& typed)
{
    if (!IsFocused()) return;
    Change(filter.Append(text, typed), true);
}

void InputField::Backspace()
{
    if (!IsFocused() || text.empty()) return;
    // Shortened in a copy, because Change compares with the stored text and would see no
    // difference after an edit in place.
    std::string shorter = text;
    Utf8::PopBack(shorter);
    Change(std::move(shorter), true);
}

void InputField::OnPointerClick(PointerEventData&)
{
    ActivateInputField();
}

// References already set are kept; otherwise the child under "Text Area" is tried before a direct
// child.
void InputField::Awake()
{
    Selectable::Awake();
    if (!textComponent) {
        auto found = GetGameObject().Find("Text Area/Text");
        if (!found) found = GetGameObject().Find("Text");
        if (found) textComponent = found->GetComponent<Label>();
    }
    if (!placeholder) {
        auto found = GetGameObject().Find("Text Area/Placeholder");
        if (!found) found = GetGameObject().Find("Placeholder");
        if (found) placeholder = found->GetComponent<Graphic>();
    }
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    // Text set before the label and placeholder were found has not been shown yet, so it is shown
    // here.
    ShowText();
}

void InputField::OnDisable()
{
    // A disabled field must not keep the focus, so the edit ends first, with its event.
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace platform::gui
