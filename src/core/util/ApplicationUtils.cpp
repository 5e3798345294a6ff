#include "core/util/ApplicationUtils.h"

#include "platform/engine/Application.h"

void ApplicationUtils::Minimize()
{
    // A desktop has no task to move to the back: the engine's own quit is the way out.
    platform::engine::Application::Current().Quit();
}
