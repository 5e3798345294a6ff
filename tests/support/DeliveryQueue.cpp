/*
 * Carries tasks from any thread to the one that pumps them. Posting appends under the mutex and
 * wakes the waiters; tasks run in the order they arrived, on the caller's thread and with the
 * mutex free, so a task may post another one.
 */
#include "support/DeliveryQueue.h"

namespace testsupport {

std::function<void(DeliveryQueue::Task)> DeliveryQueue::Deliver()
{
    // Holds a plain pointer to this queue, which must therefore outlive the function.
    return [this](Task task) { Post(std::move(task)); };
}

void DeliveryQueue::Post(Task task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    arrived_.notify_all();
}

bool DeliveryQueue::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            if (!arrived_.wait_until(lock, deadline, [&] { return !tasks_.empty(); })) {
                // Asked once more, since the condition may have come true during the wait.
                return done();
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
    return true;
}

bool DeliveryQueue::WaitForTasks(std::size_t count, std::chrono::milliseconds bound)
{
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, bound, [&] { return tasks_.size() >= count; });
}

std::size_t DeliveryQueue::RunPending()
{
    std::deque<Task> pending;
    {
        std::lock_guard lock(mutex_);
        // Tasks posted while these run land in the emptied queue and wait for the next call.
        pending.swap(tasks_);
    }
    for (Task& task : pending) {
        task();
    }
    return pending.size();
}

} // namespace testsupport
