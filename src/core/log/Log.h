#pragma once

#include "platform/engine/Ref.h"

#include <string_view>

class LogWindow;

// The one logging facade. In the production build only errors leave the device, as non-fatal
// crash reports; the other levels compile to nothing. Outside production those levels are also
// kept in LogHistory for the log window.
class Log {
public:
#if CLUB_PRODUCTION
    static void Debug(std::string_view) {}
    static void DebugInfo(std::string_view) {}
    static void Warning(std::string_view) {}
    static void Profile(std::string_view) {}
    static void DebugSocketInfo(std::string_view) {}
#else
    // Traces of what is expected and of interest only when looking into a fault; written at the
    // log's debug level, which is off unless asked for.
    static void Debug(std::string_view obj);
    static void DebugInfo(std::string_view obj);
    static void Warning(std::string_view obj);
    static void Profile(std::string_view data);
    static void DebugSocketInfo(std::string_view obj);
#endif
    static void Error(std::string_view obj);
    static void ConfigureLogStackTrace();

    // The on-screen log window of a development build, empty while there is none. Main thread only.
    static inline platform::engine::Ref<::LogWindow> LogWindow;
};
