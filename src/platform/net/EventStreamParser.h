#pragma once

#include "platform/base/Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

// One server-sent event: its "event" field (empty when the stream named none) and its data lines
// joined by line breaks.
struct ServerSentEvent {
    std::string type;
    std::string data;
};

// Reads a text/event-stream body fed in chunks of any size. Lines end in CR, LF or CR LF; comment
// lines (":") and fields other than "event" and "data" are skipped; a blank line ends an event.
// A line or an event larger than maxEventBytes fails the stream, and every later feed fails too.
class EventStreamParser {
public:
    static constexpr std::size_t DEFAULT_MAX_EVENT_BYTES = std::size_t{16} << 20;

    explicit EventStreamParser(std::size_t maxEventBytes = DEFAULT_MAX_EVENT_BYTES) : maxEventBytes(maxEventBytes) {}

    // Appends each event completed by `bytes` to `events`.
    Result<> Feed(std::string_view bytes, std::vector<ServerSentEvent>& events);

private:
    void EndLine(std::vector<ServerSentEvent>& events);

    std::size_t maxEventBytes;
    std::string line;
    ServerSentEvent pending;
    bool hasData = false;
    bool afterCarriageReturn = false;
    bool failed = false;
};

} // namespace platform::net
