#pragma once

#include <optional>
#include <string>

namespace platform::device {

// The device's time-zone name, as ICU reports its default zone ("Europe/Madrid", or "Etc/Unknown"
// when the system names none). Tests set the answer themselves.
class TimeZoneName {
public:
    static std::string Current();
    // An empty value restores the device's own answer.
    static void SetOverride(std::optional<std::string> name);
};

} // namespace platform::device
