#pragma once

#include <string_view>

namespace platform::log {

// The platform's own log: standard error, one line a message, its control characters escaped
// ("\n", "\x1b"). Callable from any thread.
class PlatformLog {
public:
    enum class Kind { LOG, WARNING, ERROR };

    static void Write(Kind kind, std::string_view message);
};

} // namespace platform::log
