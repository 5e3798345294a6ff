#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace testsupport {

// Stands in for the main-thread queue in tests: clients deliver into it from their own threads
// and the test thread runs what arrived. Create it before the client that delivers into it.
class DeliveryQueue {
public:
    using Task = std::function<void()>;

    // A delivery function to hand to a client.
    std::function<void(Task)> Deliver();
    void Post(Task task);

    // Runs delivered tasks until `done` holds; false when the bound passed first.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(30));
    // Waits, running nothing, until at least `count` tasks are queued; false when the bound passed.
    bool WaitForTasks(std::size_t count, std::chrono::milliseconds bound = std::chrono::seconds(30));
    // Runs what has arrived so far without waiting.
    std::size_t RunPending();

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Task> tasks_;
};

} // namespace testsupport
