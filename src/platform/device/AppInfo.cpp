#include "platform/device/AppInfo.h"

namespace platform::device {

std::string AppInfo::Version()
{
    return "1.0.0";
}

} // namespace platform::device
