/*
 * Both answers are fixed at build time and stay the same for a whole run.
 */
#include "platform/device/AppInfo.h"

#include "platform/BuildInfo.h"

namespace platform::device {

std::string AppInfo::Version()
{
    return CLUB_APP_VERSION;
}

std::string AppInfo::Name()
{
    return CLUB_APP_NAME;
}

} // namespace platform::device
