/*
 * Swaps a label for an input field and back, using one tween sequence that plays forwards on edit
 * and backwards on cancel or save. Awake caches canvas groups, widths and padding and then builds
 * the sequence from them; Start wires the buttons and the field. Text goes from the label to the
 * field when editing begins, and from the field to the label only on save. The mode is set before
 * the sequence is started, because a callback inside it reads the mode.
 */
#include "ui/editing/EditableText.h"

#include "core/economy/EconomyItem.h"
#include "core/locator/Core.h"
#include "core/text/TextLocalizator.h"
#include "core/util/VisibilityExtension.h"
#include "market/economy/EconomyBalancePurchaseProxy.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/LinearLayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScreenKeyboard.h"
#include "platform/gui/Utf8.h"
#include "platform/text/TextCase.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

using platform::gui::CanvasGroup;
using platform::tween::TweenManager;

namespace {

// True for an empty string as well, since all_of holds on an empty range. Taking each byte as
// unsigned char keeps std::isspace defined for the high bytes of UTF-8 text.
bool OnlyWhiteSpace(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

platform::engine::Ref<CanvasGroup> GroupOf(platform::gui::Button* button)
{
    return button ? button->GetComponent<CanvasGroup>() : nullptr;
}

} // namespace

// Applied on the way in and again in GetText, so a label filled without SetText still reads back
// in upper case.
std::string EditableText::Cased(std::string text) const
{
    return forceUppercase ? platform::text::ToUpper(text) : text;
}

// Writes the field as well as the label, so a call during editing replaces what the user has
// typed.
void EditableText::SetText(const std::string& text)
{
    const std::string shown = Cased(text);
    if (textComponent) textComponent->SetText(shown);
    if (inputFieldComponent) inputFieldComponent->SetText(shown);
}

// Reads the label, not the field: typed text is not returned until OnSave has copied it over.
std::string EditableText::GetText() const
{
    return textComponent ? Cased(textComponent->Text()) : std::string();
}

void EditableText::SetSavePrice(int price)
{
    hardCoinSavePrice = price;
    if (saveButtonPriceText) saveButtonPriceText->SetPrice(price, -1, -1, -1, -1);
    ShowSavePrice();
}

// Works from the next typed character on, because ValidateInput looks at the stored regex each
// time; text already in the field is not checked again.
void EditableText::SetValidationExpression(platform::text::Regex regex)
{
    validationRegex = std::move(regex);
}

// Returns the character to accept it or 0 to reject it. The regex sees that one character alone,
// never the text around it, so it cannot express length or position: with [a-z], 'b' passes and
// '7' becomes 0.
char32_t EditableText::ValidateInput(const std::string&, int, char32_t addedChar) const
{
    if (!validationRegex) return addedChar;
    std::string one;
    platform::gui::Utf8::Append(one, addedChar);
    return validationRegex->FindAll(one).empty() ? char32_t(0) : addedChar;
}

void EditableText::Awake()
{
    // The groups must be fetched before BuildSequence, which copies these refs into its tweens;
    // one filled in later would not be faded.
    cancelButtonCanvasGroup = GroupOf(cancelButtonComponent.Get());
    saveButtonCanvasGroup = GroupOf(saveButtonComponent.Get());
    editButtonCanvasGroup = GroupOf(editButtonComponent.Get());
    horizontalLayoutGroup = GetComponent<platform::gui::LinearLayoutGroup>();
    const auto width = [](platform::gui::Button* button) {
        auto rect = button ? button->GetComponent<platform::gui::RectTransform>() : nullptr;
        return rect ? rect->Size().x : 0.0f;
    };
    // A missing button counts as zero. Buttons 80 and 100 wide give 180, which becomes both the
    // container width and the right padding during editing.
    maximizedButtonsContainerWidth = width(cancelButtonComponent.Get()) + width(saveButtonComponent.Get());
    // Read before SetPadding can change it, as this is the value the rewind puts back.
    if (horizontalLayoutGroup) initialLayoutPadding = horizontalLayoutGroup->padding.right;
    if (inputFieldComponent) {
        // A validator answers, so it cannot go through BindToOwner; it asks the same owner rule.
        inputFieldComponent->filter.AddValidator(
            [owner = platform::engine::Owner(this), this](const std::string& text, int index, char32_t added) {
                // Once the owner is gone the character passes unchanged and the captured this is
                // not touched.
                return owner.Pin() ? ValidateInput(text, index, added) : added;
            });
    }
    BuildSequence();
}

void EditableText::SetPadding(float right)
{
    if (!horizontalLayoutGroup) return;
    horizontalLayoutGroup->padding.right = right;
    if (auto rect = GetComponent<platform::gui::RectTransform>()) {
        platform::gui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

void EditableText::BuildSequence()
{
    auto& tweens = TweenManager::Current();
    animationSequence = tweens.CreateSequence(this);
    // The same sequence is restarted for each edit and played backwards after it, so it must
    // survive reaching its end.
    animationSequence->SetAutoKill(false);
    animationSequence->Pause();
    // Makes room for the buttons before they start to fade in. The keyboard part is skipped until
    // the last callback has set the flag.
    animationSequence->AppendCallback([this] {
        if (keyboard) {
            platform::gui::ScreenKeyboard::Hide();
            if (inputFieldComponent) inputFieldComponent->DeactivateInputField();
        }
        if (buttonsContainerRect) buttonsContainerRect->SetSizeWithCurrentAnchors(0, maximizedButtonsContainerWidth);
        SetPadding(std::round(maximizedButtonsContainerWidth));
    });
    const float d = animationDuration;
    // This lambda may capture by reference because it is called only while building. The inner
    // ones live on in the sequence, so they hold their own copy of the ref and test it at each
    // step.
    const auto fade = [&](platform::engine::Ref<CanvasGroup> group, float to) {
        return tweens.To<float>(
            this, [group] { return group ? group->alpha : 0.0f; },
            [group](float a) {
                if (group) group->alpha = a;
            },
            to, d);
    };
    const auto fadeGraphic = [&](platform::engine::Ref<platform::gui::Label> label, float to) {
        return tweens.To<float>(
            this, [label] { return label ? label->color.a / 255.0f : 0.0f; },
            [label](float a) {
                // The colour keeps alpha as a byte while the tween runs from 0 to 1: 0.5 gives
                // 127.5, rounded to 128. Without the clamp an overshoot would wrap around in the
                // cast.
                if (label) label->color.a = std::uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
            },
            to, d);
    };
    platform::engine::Ref<platform::gui::RectTransform> fieldRect
        = inputFieldComponent ? inputFieldComponent->GetComponent<platform::gui::RectTransform>() : nullptr;
    platform::engine::Ref<platform::gui::Label> fieldText
        = inputFieldComponent ? inputFieldComponent->textComponent : nullptr;
    // Append sets the start and the Join calls run beside it, so all six tweens share the same d
    // seconds.
    animationSequence->Append(fade(saveButtonCanvasGroup, 1.0f));
    animationSequence->Join(fade(cancelButtonCanvasGroup, 1.0f));
    animationSequence->Join(fade(editButtonCanvasGroup, 0.0f));
    animationSequence->Join(fadeGraphic(textComponent, 0.0f));
    animationSequence->Join(tweens.To<float>(
        this, [fieldRect] { return fieldRect ? fieldRect->LocalScale().x : 0.0f; },
        [fieldRect](float x) {
            // Only x is animated; y is read back at each step and kept as it is.
            if (fieldRect) fieldRect->SetLocalScale({x, fieldRect->LocalScale().y});
        },
        1.0f, d));
    animationSequence->Join(fadeGraphic(fieldText, 1.0f));
    animationSequence->AppendCallback([this] {
        if (editButtonComponent) {
            // The mode must be read when the callback runs, not captured while building: OnEdit
            // has set EDIT by then, so the faded button is hidden, while CancelEditing and OnSave
            // set NORMAL before playing backwards.
            VisibilityExtension::SetVisible(editButtonComponent->GetGameObject(), mode == Mode::NORMAL);
        }
    });
    animationSequence->AppendCallback([this] {
        if (keyboard) return;
        platform::gui::ScreenKeyboard::Open(textComponent ? textComponent->Text() : std::string());
        keyboard = true;
        if (inputFieldComponent) inputFieldComponent->ActivateInputField();
    });
    // The padding is restored at the rewind rather than when the backward run begins, so the
    // buttons keep their room while they fade out.
    animationSequence->OnRewind([this] { SetPadding(initialLayoutPadding); });
    animationSequence->OnComplete([this] {
        if (auto rect = GetComponent<platform::gui::RectTransform>()) {
            platform::gui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    });
}

void EditableText::ShowEditControls(bool editing)
{
    // Faded out, save and cancel must not take the taps meant for the edit button under them.
    for (CanvasGroup* group : {cancelButtonCanvasGroup.Get(), saveButtonCanvasGroup.Get()}) {
        if (!group) continue;
        group->blocksRaycasts = editing;
        group->interactable = editing;
    }
}

void EditableText::Start()
{
    ShowEditControls(mode == Mode::EDIT);
    if (editButtonComponent) editButtonComponent->onClick.AddListener(this, [this] { OnEdit(); });
    if (cancelButtonComponent) cancelButtonComponent->onClick.AddListener(this, [this] { CancelEditing(); });
    if (saveButtonComponent) saveButtonComponent->onClick.AddListener(this, [this] { OnSave(); });
    ShowSavePrice();
    if (inputFieldComponent && textComponent) inputFieldComponent->SetText(textComponent->Text());
    if (inputFieldComponent) {
        const auto allowSave = [this](const std::string& text) {
            if (saveButtonComponent) saveButtonComponent->SetInteractable(!text.empty() && !OnlyWhiteSpace(text));
        };
        inputFieldComponent->onValueChanged.AddListener(this, allowSave);
        // Called once by hand because the SetText above ran before the listener was added;
        // otherwise the save button would ignore the initial text until the first change.
        allowSave(inputFieldComponent->Text());
    }
}

void EditableText::ShowSavePrice()
{
    // Zero and negative prices are both free, matching the test in OnSave that skips the balance
    // check.
    const bool free = hardCoinSavePrice <= 0;
    if (saveButtonFreeObject) saveButtonFreeObject->SetActive(free);
    if (saveButtonPriceText) saveButtonPriceText->GetGameObject().SetActive(!free);
}

void EditableText::OnEdit()
{
    // A second tap while editing must not refill the field over the typed text or restart the
    // animation.
    if (mode != Mode::NORMAL) return;
    // Refilled from the label each time, so text left over from a cancelled edit does not come
    // back.
    if (inputFieldComponent && textComponent) inputFieldComponent->SetText(textComponent->Text());
    mode = Mode::EDIT;
    ShowEditControls(true);
    if (animationSequence) animationSequence->Restart();
}

// Leaves the label untouched; outside EDIT it does nothing, so it may be called at any time.
void EditableText::CancelEditing()
{
    if (mode != Mode::EDIT) return;
    mode = Mode::NORMAL;
    ShowEditControls(false);
    if (animationSequence) animationSequence->PlayBackwards();
}

void EditableText::OnSave()
{
    // The balance is checked here but not spent. If it is too small, or there is no proxy, the
    // method returns before changing anything, and the editor stays open with the typed text.
    if (hardCoinSavePrice > 0) {
        const auto& proxy = Core::economyBalancePurchaseProxy;
        if (!proxy || !proxy->HasEnoughBalance({{EconomyItem::HARD_COIN, float(hardCoinSavePrice)}})) return;
    }
    if (textComponent && inputFieldComponent) textComponent->SetText(Cased(inputFieldComponent->Text()));
    mode = Mode::NORMAL;
    ShowEditControls(false);
    if (animationSequence) animationSequence->PlayBackwards();
    // Invoked last, so a listener that calls GetText gets the new text and CurrentMode already
    // gives NORMAL.
    OnTextSave.Invoke();
}
