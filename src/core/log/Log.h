#pragma once

#include <string_view>

// The one logging facade. In the production build only errors leave the device, as non-fatal
// crash reports; the other levels compile to nothing.
class Log {
public:
#if CLUB_PRODUCTION
    static void DebugInfo(std::string_view) {}
    static void Warning(std::string_view) {}
    static void Profile(std::string_view) {}
    static void DebugSocketInfo(std::string_view) {}
#else
    static void DebugInfo(std::string_view obj);
    static void Warning(std::string_view obj);
    static void Profile(std::string_view data);
    static void DebugSocketInfo(std::string_view obj);
#endif
    static void Error(std::string_view obj);
    static void ConfigureLogStackTrace();
};
