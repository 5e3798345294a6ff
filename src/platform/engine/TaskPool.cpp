/*
 * Runs posted functions on a fixed set of threads. Post queues work and wakes one worker;
 * WorkerLoop takes it from the front and runs it with the mutex released. The queue, busy and
 * stopping are shared and touched only under that mutex.
 */
#include "platform/engine/TaskPool.h"

namespace platform::engine {

TaskPool::TaskPool(std::size_t threads)
{
    workers.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) {
        workers.emplace_back([this] { WorkerLoop(); });
    }
}

TaskPool::~TaskPool()
{
    // Outlives the lock below, so what the dropped functions captured is destroyed with the mutex
    // free.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        dropped.swap(queue);
    }
    wake.notify_all();
    for (auto& worker : workers) {
        worker.join();
    }
}

void TaskPool::Post(std::function<void()> work)
{
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(work));
    }
    wake.notify_one();
}

void TaskPool::WaitIdle()
{
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return queue.empty() && busy == 0; });
}

void TaskPool::WorkerLoop()
{
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) {
            return;
        }
        auto work = std::move(queue.front());
        queue.pop_front();
        ++busy;
        lock.unlock();
        work();
        // Captures are destroyed while the item still counts as busy, so WaitIdle waits for their
        // destructors too.
        work = nullptr;
        lock.lock();
        --busy;
        if (queue.empty() && busy == 0) {
            idle.notify_all();
        }
    }
}

} // namespace platform::engine
