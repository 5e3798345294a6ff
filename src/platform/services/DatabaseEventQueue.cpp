/*
 * Holds entries in one deque in arrival order, with a count of waiting bytes per generation, all
 * under one mutex. Add charges an entry to its generation, and Take and Forget give the bytes
 * back, so the count must change whenever the deque does. The woken flag makes Add ask for one
 * wake-up and then stay quiet until a Take empties the queue.
 */
#include "platform/services/DatabaseEventQueue.h"

#include <algorithm>

namespace platform::services {

DatabaseEventQueue::Added DatabaseEventQueue::Add(Entry entry)
{
    std::lock_guard lock(mutex);
    const auto* event = std::get_if<DatabaseStreamEvent>(&entry.content);
    if (event != nullptr && event->ReplacesAll()) {
        std::erase_if(entries, [&](const Entry& queued) { return queued.generation == entry.generation; });
        waitingBytes.erase(entry.generation);
    }
    std::size_t& waiting = waitingBytes[entry.generation];
    // A lone event passes at any size, or it could never be delivered: with a bound of 100, an
    // event of 150 enters when nothing waits, but one of 50 is refused behind 60.
    if (event != nullptr && waiting > 0 && waiting + entry.bytes > maxBytesPerStream) {
        return Added::FULL;
    }
    waiting += entry.bytes;
    entries.push_back(std::move(entry));
    if (woken) {
        return Added::QUEUED;
    }
    woken = true;
    return Added::WAKE;
}

std::vector<DatabaseEventQueue::Entry> DatabaseEventQueue::Take(
    std::size_t maxEntries, std::size_t maxBytes, bool& more)
{
    std::lock_guard lock(mutex);
    std::vector<Entry> taken;
    std::size_t bytes = 0;
    while (
        !entries.empty() && taken.size() < maxEntries && (taken.empty() || bytes + entries.front().bytes <= maxBytes)) {
        Entry& entry = entries.front();
        bytes += entry.bytes;
        if (const auto waiting = waitingBytes.find(entry.generation); waiting != waitingBytes.end()) {
            waiting->second -= std::min(waiting->second, entry.bytes);
            if (waiting->second == 0) {
                waitingBytes.erase(waiting);
            }
        }
        taken.push_back(std::move(entry));
        entries.pop_front();
    }
    more = !entries.empty();
    woken = more;
    return taken;
}

void DatabaseEventQueue::Forget(std::uint64_t generation)
{
    std::lock_guard lock(mutex);
    // woken stays as it is: the wake-up already asked for leads to a Take, which resets it even if
    // nothing is left.
    std::erase_if(entries, [&](const Entry& queued) { return queued.generation == generation; });
    waitingBytes.erase(generation);
}

} // namespace platform::services
