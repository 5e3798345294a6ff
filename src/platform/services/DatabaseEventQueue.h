#pragma once

#include "platform/base/Result.h"
#include "platform/services/DatabaseStreamEvent.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform::services {

// The stream events a database client's I/O thread has read and its main thread has not yet
// applied, across all of the client's streams, in arrival order. The main thread is woken once
// for however many arrive until it next takes them, and takes them a frame's budget at a time.
// A stream may keep only so many bytes of events waiting: a stream that outruns the main thread
// has to go.
class DatabaseEventQueue {
public:
    struct Entry {
        // The listened path and the stream of it.
        std::string key;
        std::uint64_t generation = 0;
        // An event to apply, or the failure that ends the stream's listeners after the events
        // before it.
        std::variant<DatabaseStreamEvent, Error> content;
        // The event's size on the wire.
        std::size_t bytes = 0;
    };
    enum class Added {
        QUEUED,
        // The first since the main thread last took: the caller wakes it.
        WAKE,
        // Refused: the stream's waiting events would pass the bound.
        FULL,
    };

    explicit DatabaseEventQueue(std::size_t maxBytesPerStream) : maxBytesPerStream(maxBytesPerStream) {}

    // Any thread. An event that replaces the whole location drops the stream's events before it;
    // a failure is never refused.
    Added Add(Entry entry);
    // Main thread: the oldest entries, at least one while any wait, up to `maxEntries` and, after
    // the first, `maxBytes`. `more` tells whether some are left, for which the caller wakes the
    // main thread again itself (the next wake-up after an empty take comes from Add).
    std::vector<Entry> Take(std::size_t maxEntries, std::size_t maxBytes, bool& more);
    // Drops what a stream left waiting.
    void Forget(std::uint64_t generation);

private:
    const std::size_t maxBytesPerStream;
    std::mutex mutex;
    std::deque<Entry> entries;
    std::unordered_map<std::uint64_t, std::size_t> waitingBytes;
    bool woken = false;
};

} // namespace platform::services
