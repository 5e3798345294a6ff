#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform::log {

// The platform's own log: standard error, one line a message with its local time and level
// ("2024-05-01 09:30:00.250 warning: ..."), its control characters escaped ("\n", "\x1b").
// Callable from any thread.
class PlatformLog {
public:
    // From the least important up; the names are "debug", "info", "warning" and "error".
    enum class Kind { DEBUG, LOG, WARNING, ERROR };

    static void Write(Kind kind, std::string_view message);

    // Messages below `least` are left out; info and above by default.
    static void SetLevel(Kind least);
    static Kind Level();
    static bool Writes(Kind kind);
    // The kind a level's name stands for; nothing for another name.
    static std::optional<Kind> ParseLevel(std::string_view name);
    static std::string_view LevelName(Kind kind);

    // The line Write makes of a message written at `at`, its newline included.
    static std::string Line(Kind kind, std::string_view message, std::chrono::system_clock::time_point at);
};

} // namespace platform::log
