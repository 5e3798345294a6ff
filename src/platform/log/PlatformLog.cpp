#include "platform/log/PlatformLog.h"

#include <string>
#include <unistd.h>

namespace platform::log {

namespace {

// Control characters of a message (outside text among them) are written as escapes: a line of
// the log stays one line, and nothing in it speaks to the terminal.
void AppendEscaped(std::string& line, std::string_view message)
{
    static constexpr char HEX[] = "0123456789abcdef";
    for (std::size_t at = 0; at < message.size(); ++at) {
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

} // namespace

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
    line.reserve(line.size() + message.size() + 1);
    AppendEscaped(line, message);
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
