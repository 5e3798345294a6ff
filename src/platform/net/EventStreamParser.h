#pragma once

#include "platform/base/Result.h"

#include <chrono>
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
// A line or an event larger than maxEventBytes fails the stream, and so does an event still not
// whole maxEventDuration after its first byte (a peer that drips); every later feed fails too.
class EventStreamParser {
public:
    using Clock = std::chrono::steady_clock;
    // The `code` of a failed feed.
    enum class Failure { TOO_LARGE = 1, TOO_SLOW };

    static constexpr std::size_t DEFAULT_MAX_EVENT_BYTES = std::size_t{16} << 20;
    static constexpr std::chrono::seconds DEFAULT_MAX_EVENT_DURATION{60};

    explicit EventStreamParser(std::size_t maxEventBytes = DEFAULT_MAX_EVENT_BYTES,
        Clock::duration maxEventDuration = DEFAULT_MAX_EVENT_DURATION)
        : maxEventBytes(maxEventBytes), maxEventDuration(maxEventDuration)
    {}

    // Appends each event completed by `bytes`, which arrived at `now`, to `events`.
    Result<> Feed(std::string_view bytes, std::vector<ServerSentEvent>& events, Clock::time_point now);
    // Bytes that all arrive at one moment.
    Result<> Feed(std::string_view bytes, std::vector<ServerSentEvent>& events)
    {
        return Feed(bytes, events, Clock::time_point{});
    }

private:
    void EndLine(std::vector<ServerSentEvent>& events);
    // Part of an event (or of a comment line) has arrived, and not its end.
    bool InEvent() const { return !line.empty() || hasData || !pending.type.empty(); }
    Result<> FailWith(Failure failure, std::string message);

    std::size_t maxEventBytes;
    Clock::duration maxEventDuration;
    Clock::time_point eventStarted;
    std::string line;
    ServerSentEvent pending;
    bool hasData = false;
    bool afterCarriageReturn = false;
    bool failed = false;
};

} // namespace platform::net
