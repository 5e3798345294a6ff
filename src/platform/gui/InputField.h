#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/gui/IPointerClickHandler.h"
#include "platform/gui/InputFilter.h"
#include "platform/gui/Listeners.h"
#include "platform/gui/Selectable.h"

namespace platform::gui {

class Label;

// An editable line of text. Tapping it focuses it and opens the on-screen keyboard; typed
// characters pass the filter's validators and limit; leaving it (submit, or a press elsewhere)
// hides the keyboard and ends the edit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    engine::Ref<Label> textComponent;
    // Shown while the text is empty.
    engine::Ref<Graphic> placeholder;
    InputFilter filter;
    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onEndEdit;

    const std::string& Text() const { return text; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    void ActivateInputField();
    void DeactivateInputField();
    bool IsFocused() const;
    static InputField* Focused();

    // Typing: through the validators, then the value-changed event when the text changed.
    void AppendText(const std::string& typed);
    void Backspace();

    void OnPointerClick(PointerEventData& pointer) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Change(std::string value, bool notify);
    void ShowText();

    std::string text;
};

} // namespace platform::gui
