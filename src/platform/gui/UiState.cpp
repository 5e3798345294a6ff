#include "platform/gui/UiState.h"

#include "platform/gui/ScreenCapture.h"

#include "platform/engine/Application.h"

namespace platform::gui {

namespace {

// The running application's state, looked up on every rectangle read: kept at hand rather than
// searched for among the application's attachments each time.
UiState* active = nullptr;

} // namespace

UiState& UiState::Current()
{
    return active != nullptr ? *active : Of(engine::Application::Current());
}

UiState& UiState::Of(engine::Application& app)
{
    return app.Attached<UiState>();
}

UiState::UiState()
{
    active = this;
}

UiState::~UiState()
{
    if (active == this) active = nullptr;
}

} // namespace platform::gui
