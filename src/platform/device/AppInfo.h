#pragma once

#include <string>

namespace platform::device {

class AppInfo {
public:
    // The app's version text, as the store shows it ("1.0.0"): the build's project version.
    static std::string Version();
    // The name a player knows the app by: the window's title and the desktop entry's.
    static std::string Name();
};

} // namespace platform::device
