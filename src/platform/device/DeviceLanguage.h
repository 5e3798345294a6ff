#pragma once

#include "platform/device/SystemLanguage.h"

#include <string_view>

namespace platform::device {

class DeviceLanguage {
public:
    // From the first of LC_ALL, LC_MESSAGES and LANG that is set ("pt_BR.UTF-8" is Portuguese).
    static SystemLanguage Current();
    // The language of a POSIX locale name or an ISO 639-1 code.
    static SystemLanguage FromLocaleName(std::string_view locale);
};

} // namespace platform::device
