/*
 * Collects callables from threads in one mutex-guarded list and runs them in posting order on
 * whichever thread calls Drain.
 */
#include "platform/engine/MainThread.h"

#include "platform/engine/Bind.h"

#include <mutex>
#include <vector>

namespace platform::engine {

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
};

Queue& TheQueue()
{
    static Queue queue;
    return queue;
}

} // namespace

void MainThread::Post(std::function<void()> work)
{
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.items.push_back(std::move(work));
}

void MainThread::Post(Owner owner, std::function<void()> work)
{
    Post(BindToOwner(std::move(owner), std::move(work)));
}

std::size_t MainThread::Drain()
{
    Queue& queue = TheQueue();
    // The swap empties the shared list, so callbacks run with the mutex free: one that calls Post
    // doesn't deadlock, and its work lands in the next batch instead of growing this one.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queue.mutex);
        batch.swap(queue.items);
    }
    for (auto& work : batch) {
        work();
    }
    return batch.size();
}

void MainThread::Clear()
{
    Queue& queue = TheQueue();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(queue.mutex);
        dropped.swap(queue.items);
    }
    // Destroyed outside the lock: a captured object's destructor may post.
}

} // namespace platform::engine
