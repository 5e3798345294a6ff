#include "platform/services/DatabaseEventQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::services::DatabaseEventQueue;
using platform::services::DatabaseStreamEvent;
using Added = DatabaseEventQueue::Added;

DatabaseEventQueue::Entry Put(std::uint64_t stream, std::vector<std::string> path, int value, std::size_t bytes)
{
    DatabaseStreamEvent event;
    event.kind = DatabaseStreamEvent::Kind::PUT;
    event.writes.push_back({std::move(path), value});
    return {"/s" + std::to_string(stream), stream, std::move(event), bytes};
}

DatabaseEventQueue::Entry Failure(std::uint64_t stream)
{
    return {"/s" + std::to_string(stream), stream, platform::Error{"cancelled"}, 0};
}

// Each taken entry as "stream:value", or "stream:error".
std::vector<std::string> Describe(const std::vector<DatabaseEventQueue::Entry>& entries)
{
    std::vector<std::string> seen;
    for (const auto& entry : entries) {
        const auto* event = std::get_if<DatabaseStreamEvent>(&entry.content);
        seen.push_back(std::to_string(entry.generation) + ":"
            + (event != nullptr ? event->writes.front().data.dump() : std::string("error")));
    }
    return seen;
}

TEST(DatabaseEventQueueTest, WakesOnceUntilTakenAndTakesAFrameBudgetAtATime)
{
    DatabaseEventQueue queue(1000);
    EXPECT_EQ(queue.Add(Put(1, {"a"}, 1, 10)), Added::WAKE);
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(queue.Add(Put(i % 2 + 1, {"a"}, i, 10)), Added::QUEUED);

    bool more = false;
    EXPECT_EQ(Describe(queue.Take(2, 1000, more)), (std::vector<std::string>{"1:1", "1:2"}));
    EXPECT_TRUE(more);
    // Entries left over wake nobody: the taker comes back for them.
    EXPECT_EQ(queue.Add(Put(1, {"a"}, 6, 10)), Added::QUEUED);
    // The byte budget stops before the entry that would pass it.
    EXPECT_EQ(Describe(queue.Take(10, 25, more)), (std::vector<std::string>{"2:3", "1:4"}));
    EXPECT_TRUE(more);
    EXPECT_EQ(Describe(queue.Take(10, 1000, more)), (std::vector<std::string>{"2:5", "1:6"}));
    EXPECT_FALSE(more);
    EXPECT_TRUE(queue.Take(10, 1000, more).empty());
    EXPECT_EQ(queue.Add(Put(1, {"a"}, 7, 10)), Added::WAKE);

    // The first entry is taken whatever its size.
    EXPECT_EQ(queue.Add(Put(2, {"a"}, 8, 900)), Added::QUEUED);
    EXPECT_EQ(Describe(queue.Take(10, 5, more)), (std::vector<std::string>{"1:7"}));
    EXPECT_EQ(Describe(queue.Take(10, 5, more)), (std::vector<std::string>{"2:8"}));
}

TEST(DatabaseEventQueueTest, AStreamThatOutrunsTheMainThreadIsRefusedAlone)
{
    DatabaseEventQueue queue(100);
    // One event larger than the bound still goes in alone.
    EXPECT_EQ(queue.Add(Put(1, {"a"}, 1, 150)), Added::WAKE);
    EXPECT_EQ(queue.Add(Put(1, {"a"}, 2, 1)), Added::FULL);
    EXPECT_EQ(queue.Add(Put(2, {"a"}, 3, 60)), Added::QUEUED);
    EXPECT_EQ(queue.Add(Put(2, {"a"}, 4, 40)), Added::QUEUED);
    EXPECT_EQ(queue.Add(Put(2, {"a"}, 5, 1)), Added::FULL);
    // A failure always goes in, behind the events before it.
    EXPECT_EQ(queue.Add(Failure(2)), Added::QUEUED);
    bool more = false;
    EXPECT_EQ(Describe(queue.Take(10, 1000, more)), (std::vector<std::string>{"1:1", "2:3", "2:4", "2:error"}));
    // Taken bytes no longer count.
    EXPECT_EQ(queue.Add(Put(1, {"a"}, 6, 100)), Added::WAKE);
}

TEST(DatabaseEventQueueTest, APutOfTheWholeLocationDropsItsStreamsEarlierEvents)
{
    DatabaseEventQueue queue(100);
    EXPECT_EQ(queue.Add(Put(1, {"a"}, 1, 60)), Added::WAKE);
    EXPECT_EQ(queue.Add(Put(2, {"a"}, 2, 10)), Added::QUEUED);
    EXPECT_EQ(queue.Add(Put(1, {"b"}, 3, 30)), Added::QUEUED);
    // It would not fit beside them, and needs not.
    EXPECT_EQ(queue.Add(Put(1, {}, 4, 90)), Added::QUEUED);
    EXPECT_EQ(queue.Add(Put(3, {"a"}, 5, 10)), Added::QUEUED);
    queue.Forget(3);
    bool more = false;
    EXPECT_EQ(Describe(queue.Take(10, 1000, more)), (std::vector<std::string>{"2:2", "1:4"}));
    EXPECT_FALSE(more);
}

} // namespace
