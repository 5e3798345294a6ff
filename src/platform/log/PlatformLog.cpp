/*
 * Formats messages as single escaped lines and writes them to standard error. Write compares the
 * kind with a process-wide threshold, then has Line join the local time, the level name and the
 * escaped text before the bytes go out. That threshold is the one piece of mutable state calls
 * share, and it is atomic, so the level can change while other threads log.
 */
#include "platform/log/PlatformLog.h"

#include <array>
#include <atomic>
#include <ctime>
#include <string>
#include <unistd.h>

namespace platform::log {

namespace {

// Indexed by the numeric value of Kind, by LevelName and ParseLevel alike, so the order here must
// match the enumerators.
constexpr std::array<std::string_view, 4> LEVEL_NAMES{"debug", "info", "warning", "error"};

// A function-local static is set up on first use, so code running during static initialisation can
// already log.
std::atomic<PlatformLog::Kind>& LeastWritten()
{
    static std::atomic<PlatformLog::Kind> least{PlatformLog::Kind::LOG};
    return least;
}

// Control characters of a message (outside text among them) are written as escapes: a line of
// the log stays one line, and nothing in it speaks to the terminal.
void AppendEscaped(std::string& line, std::string_view message)
{
    static constexpr char HEX[] = "0123456789abcdef";
    for (std::size_t at = 0; at < message.size(); ++at) {
        // Unsigned, so bytes from 0x80 up compare above 0x20 and pass as UTF-8 text instead of
        // looking negative.
        const auto c = static_cast<unsigned char>(message[at]);
        // C1 controls in UTF-8: U+0080 to U+009F, which some readers take for line breaks.
        const bool c1 = c == 0xC2 && at + 1 < message.size() && static_cast<unsigned char>(message[at + 1]) >= 0x80
            && static_cast<unsigned char>(message[at + 1]) <= 0x9F;
        if (c >= 0x20 && c != 0x7F && !c1) {
            line.push_back(static_cast<char>(c));
            continue;
        }
        if (c == '\n') {
            line.append("\\n");
        } else if (c == '\r') {
            line.append("\\r");
        } else if (c == '\t') {
            line.append("\\t");
        } else {
            const unsigned code = c1 ? static_cast<unsigned char>(message[++at]) : c;
            line.append(c1 ? "\\u00" : "\\x");
            line.push_back(HEX[code >> 4]);
            line.push_back(HEX[code & 0xF]);
        }
    }
}

void AppendTime(std::string& line, std::chrono::system_clock::time_point at)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000;
    // localtime_r fills the caller's struct, where localtime would share one buffer between
    // threads.
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    line.append(text, length);
    const int fraction = static_cast<int>(millis < 0 ? millis + 1000 : millis);
    line.push_back('.');
    // Three digits with leading zeros: 7 gives "007".
    line.push_back(static_cast<char>('0' + fraction / 100));
    line.push_back(static_cast<char>('0' + fraction / 10 % 10));
    line.push_back(static_cast<char>('0' + fraction % 10));
}

} // namespace

std::string PlatformLog::Line(Kind kind, std::string_view message, std::chrono::system_clock::time_point at)
{
    std::string line;
    line.reserve(32 + message.size());
    AppendTime(line, at);
    line.push_back(' ');
    line.append(LevelName(kind));
    line.append(": ");
    AppendEscaped(line, message);
    line.push_back('\n');
    return line;
}

void PlatformLog::Write(Kind kind, std::string_view message)
{
    // Tested before formatting, so a suppressed message costs little more than an atomic load.
    if (!Writes(kind)) {
        return;
    }
    const std::string line = Line(kind, message, std::chrono::system_clock::now());
    // One write per line so that lines from several threads do not interleave.
    std::string_view rest = line;
    // A short write goes on with the remaining bytes; an error or a zero result drops the rest of
    // the line.
    while (!rest.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
        if (written <= 0) {
            return;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

void PlatformLog::SetLevel(Kind least)
{
    LeastWritten().store(least, std::memory_order_relaxed);
}

PlatformLog::Kind PlatformLog::Level()
{
    return LeastWritten().load(std::memory_order_relaxed);
}

bool PlatformLog::Writes(Kind kind)
{
    // Relies on the enumerators rising in importance: at WARNING, ERROR passes and LOG does not.
    return kind >= Level();
}

// The match is exact and case-sensitive, so "Warning" yields nothing.
std::optional<PlatformLog::Kind> PlatformLog::ParseLevel(std::string_view name)
{
    for (std::size_t i = 0; i < LEVEL_NAMES.size(); ++i) {
        if (LEVEL_NAMES[i] == name) {
            return static_cast<Kind>(i);
        }
    }
    return std::nullopt;
}

std::string_view PlatformLog::LevelName(Kind kind)
{
    return LEVEL_NAMES[static_cast<std::size_t>(kind)];
}

} // namespace platform::log
