/*
 * Cuts incoming chunks into lines and folds the lines into events, keeping a half-received line or
 * event in members between feeds. Feed gathers bytes in line; EndLine folds a finished line into
 * pending and, on a blank line, moves pending to the caller's list. FailWith latches the failed
 * flag and clears the partial event, but events pushed earlier in the same feed stay in the list.
 */
#include "platform/net/EventStreamParser.h"

namespace platform::net {

Result<> EventStreamParser::Feed(std::string_view bytes, std::vector<ServerSentEvent>& events, Clock::time_point now)
{
    if (failed) {
        return Result<>::Fail("The event stream failed earlier");
    }
    for (std::size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        // The LF of a CR LF pair, even when the two arrive in separate feeds; ending a line here
        // again would look like a blank line and close the event early.
        if (afterCarriageReturn && c == '\n') {
            afterCarriageReturn = false;
            ++i;
            continue;
        }
        afterCarriageReturn = false;
        if (c == '\r' || c == '\n') {
            afterCarriageReturn = c == '\r';
            EndLine(events);
            ++i;
            continue;
        }
        // Copy the run up to the next line end at once; bytes are checked against the bound first.
        std::size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        if (line.size() + (end - i) + pending.data.size() > maxEventBytes) {
            return FailWith(Failure::TOO_LARGE, "An event exceeds " + std::to_string(maxEventBytes) + " bytes");
        }
        // The clock starts at an event's first byte, and later chunks do not restart it.
        if (!InEvent()) {
            eventStarted = now;
        }
        line.append(bytes.substr(i, end - i));
        i = end;
    }
    if (InEvent() && now - eventStarted > maxEventDuration) {
        return FailWith(Failure::TOO_SLOW,
            "An event took over "
                + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(maxEventDuration).count())
                + " ms to arrive");
    }
    return {};
}

Result<> EventStreamParser::FailWith(Failure failure, std::string message)
{
    failed = true;
    line.clear();
    pending = {};
    hasData = false;
    return Result<>::Fail(std::move(message), static_cast<int>(failure));
}

void EventStreamParser::EndLine(std::vector<ServerSentEvent>& events)
{
    if (line.empty()) {
        // A blank line with nothing pending, such as one after a lone comment, pushes no event.
        if (hasData || !pending.type.empty()) {
            events.push_back(std::move(pending));
        }
        pending = {};
        hasData = false;
        return;
    }
    std::string_view text(line);
    if (text.front() != ':') {
        const std::size_t colon = text.find(':');
        const std::string_view field = text.substr(0, colon);
        std::string_view value = colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
        if (value.starts_with(' ')) {
            value.remove_prefix(1);
        }
        if (field == "event") {
            pending.type.assign(value);
        } else if (field == "data") {
            // The flag decides, not the length of the text: "data:" followed by "data:x" gives a
            // line break and then "x".
            if (hasData) {
                pending.data += '\n';
            }
            pending.data.append(value);
            hasData = true;
        }
    }
    line.clear();
}

} // namespace platform::net
