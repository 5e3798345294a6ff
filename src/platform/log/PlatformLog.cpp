#include "platform/log/PlatformLog.h"

#include <string>
#include <unistd.h>

namespace platform::log {

void PlatformLog::Write(Kind kind, std::string_view message)
{
    std::string line;
    switch (kind) {
    case Kind::LOG:
        break;
    case Kind::WARNING:
        line = "warning: ";
        break;
    case Kind::ERROR:
        line = "error: ";
        break;
    }
    line.append(message);
    line.push_back('\n');
    // One write per line so that lines from several threads do not interleave.
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
        if (written <= 0) {
            return;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace platform::log
