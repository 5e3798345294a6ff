#include "platform/gui/ScreenKeyboard.h"

namespace platform::gui {

namespace {

bool visible = false;
std::string shownText;
std::function<void(bool)> backend;

} // namespace

void ScreenKeyboard::Open(const std::string& text)
{
    shownText = text;
    visible = true;
    if (backend) backend(true);
}

void ScreenKeyboard::Hide()
{
    if (!visible) return;
    visible = false;
    if (backend) backend(false);
}

bool ScreenKeyboard::IsVisible()
{
    return visible;
}

const std::string& ScreenKeyboard::Text()
{
    return shownText;
}

void ScreenKeyboard::SetBackend(std::function<void(bool visible)> value)
{
    backend = std::move(value);
}

} // namespace platform::gui
