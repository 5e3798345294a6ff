/*
 * Writes an amount into a label, which Awake looks up among the children unless one was assigned;
 * without a label SetValue does nothing.
 */
#include "market/economy/BaseEconomyItemController.h"

#include "platform/device/DeviceCulture.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/text/NumberFormatter.h"

#include <string>

void BaseEconomyItemController::Awake()
{
    if (!economyValue) economyValue = GetGameObject().GetComponentInChildren<platform::gui::Label>(true);
}

void BaseEconomyItemController::SetValue(float value)
{
    if (!economyValue) return;
    // When formatting gives no text, std::to_string steps in with six decimals, so 2.5 would show
    // as 2.500000.
    const auto shown = platform::text::NumberFormatter::Format(platform::device::DeviceCulture::Current(), value, "G");
    economyValue->SetText(shown ? *shown : std::to_string(value));
}
