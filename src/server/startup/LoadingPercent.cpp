#include "server/startup/LoadingPercent.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"

#include <string>

void LoadingPercent::Awake()
{
    if (!loadingPercentText) loadingPercentText = GetComponent<platform::gui::Label>();
}

void LoadingPercent::OnLoadingChange(float value)
{
    if (loadingPercentText) loadingPercentText->SetText(Format(value));
}

std::string LoadingPercent::Format(float value)
{
    // Cut toward zero; the small allowance keeps 0.7 from showing as 69 through float noise.
    const int percent = static_cast<int>(value * 100.0f + (value >= 0.0f ? 1e-3f : -1e-3f));
    return std::to_string(percent) + "%";
}
