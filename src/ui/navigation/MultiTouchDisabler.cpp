/*
 * Turns multi-touch off for the whole event system at start.
 */
#include "ui/navigation/MultiTouchDisabler.h"

#include "platform/gui/EventSystem.h"

void MultiTouchDisabler::Start()
{
    platform::gui::EventSystem::SetMultiTouchEnabled(false);
}
