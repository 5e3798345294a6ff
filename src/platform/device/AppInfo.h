#pragma once

#include <string>

namespace platform::device {

class AppInfo {
public:
    // The app's version text, as the store shows it ("1.0.0").
    static std::string Version();
};

} // namespace platform::device
