#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Listeners.h"
#include "platform/text/Regex.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
class CanvasGroup;
class InputField;
class Label;
class LinearLayoutGroup;
class RectTransform;
} // namespace platform::gui
namespace platform::tween {
class Sequence;
}
class TextLocalizator;

// A name edited in place: a label with an edit button that turns into an input field with save
// and cancel. A save may cost hard coins; the owner hears OnTextSave and makes the change.
class EditableText : public platform::engine::Component {
public:
    enum class Mode : int {
        NORMAL = 0,
        EDIT = 1,
    };

    platform::engine::Ref<platform::gui::Label> textComponent;
    platform::engine::Ref<platform::gui::Button> editButtonComponent;
    platform::engine::Ref<platform::gui::Button> cancelButtonComponent;
    platform::engine::Ref<platform::gui::InputField> inputFieldComponent;
    platform::engine::Ref<platform::gui::RectTransform> buttonsContainerRect;
    int hardCoinSavePrice = 0;
    platform::engine::Ref<platform::gui::Button> saveButtonComponent;
    platform::engine::Ref<platform::engine::GameObject> saveButtonFreeObject;
    platform::engine::Ref<TextLocalizator> saveButtonPriceText;
    bool forceUppercase = false;
    float animationDuration = 0.25f;
    platform::gui::Listeners<> OnTextSave;

    void SetText(const std::string& text);
    std::string GetText() const;
    void SetSavePrice(int price);
    void SetValidationExpression(platform::text::Regex regex);
    void CancelEditing();
    char32_t ValidateInput(const std::string& text, int charIndex, char32_t addedChar) const;

    Mode CurrentMode() const { return mode; }

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildSequence();
    void OnEdit();
    void OnSave();
    void ShowSavePrice();
    void ShowEditControls(bool editing);
    void SetPadding(float right);
    std::string Cased(std::string text) const;

    Mode mode = Mode::NORMAL;
    platform::engine::Ref<platform::gui::LinearLayoutGroup> horizontalLayoutGroup;
    platform::engine::Ref<platform::gui::CanvasGroup> cancelButtonCanvasGroup;
    platform::engine::Ref<platform::gui::CanvasGroup> saveButtonCanvasGroup;
    platform::engine::Ref<platform::gui::CanvasGroup> editButtonCanvasGroup;
    float initialLayoutPadding = 0.0f;
    std::shared_ptr<platform::tween::Sequence> animationSequence;
    float maximizedButtonsContainerWidth = 0.0f;
    // The keyboard is opened once per editor and kept, as a phone's is.
    bool keyboard = false;
    std::optional<platform::text::Regex> validationRegex;
};
