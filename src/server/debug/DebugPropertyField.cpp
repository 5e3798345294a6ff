/*
 * Keeps one text field and one value of DebugManager in step. Typed text and stepwise changes both
 * end in ChangeValue, which writes the manager first and the field second. Awake has to find the
 * manager before that, since ChangeValue does nothing without one.
 */
#include "server/debug/DebugPropertyField.h"

#include "platform/device/DeviceCulture.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/InputField.h"
#include "platform/text/NumberFormatter.h"

#include <charconv>
#include <cmath>

void DebugPropertyField::Awake()
{
    if (!inputField) inputField = GetGameObject().GetComponentInChildren<platform::gui::InputField>(true);
    if (!debugManager) debugManager = GetGameObject().GetComponentInParent<DebugManager>();
    if (inputField) {
        inputField->onEndEdit.AddListener(this, [this](const std::string& text) { ValueEditedManually(text); });
    }
}

void DebugPropertyField::Start()
{
    // Adding 0 writes the stored value back unchanged and so fills the field with it.
    ChangeValue(0, true);
}

void DebugPropertyField::ChangeValue(float ammount, bool relative)
{
    if (!debugManager) return;
    const float value = relative ? debugManager->GetPropertyValue(property) + ammount : ammount;
    debugManager->SetPropertyValue(property, value);
    Show(value);
}

void DebugPropertyField::ValueEditedManually(const std::string& newValue)
{
    ChangeValue(ParseInvariant(newValue), false);
}

float DebugPropertyField::ParseInvariant(const std::string& text)
{
    std::string digits;
    for (const char c : text) {
        if (c == ',' || c == ' ' || c == '\t') continue;
        digits += c;
    }
    // std::from_chars accepts a leading minus but not a plus, so "+5" has to lose its sign first.
    if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must use up the whole text: "12abc" stops at the "a" and gives 0. Empty text,
    // "inf" and an overflowing "1e999" give 0 too.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return 0;
    return float(value);
}

void DebugPropertyField::Show(float value)
{
    if (!inputField) return;
    const auto shown = platform::text::NumberFormatter::Format(platform::device::DeviceCulture::Current(), value, "G");
    inputField->SetTextWithoutNotify(shown ? *shown : std::to_string(value));
}
