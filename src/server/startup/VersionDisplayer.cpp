/*
 * Writes the application's version, prefixed with "v", into a label once at start.
 */
#include "server/startup/VersionDisplayer.h"

#include "platform/device/AppInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"

void VersionDisplayer::Start()
{
    // A label assigned beforehand takes precedence over one found on the object.
    if (!text) text = GetComponent<platform::gui::Label>();
    if (text) text->SetText("v" + platform::device::AppInfo::Version());
}
