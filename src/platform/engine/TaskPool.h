#pragma once

#include "platform/engine/Bind.h"
#include "platform/engine/MainThread.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::engine {

// Worker threads for slow work that touches no game state. Results come back through the
// main-thread queue, bound to their owner: a continuation whose owner is gone by then is
// dropped, never called.
class TaskPool {
public:
    static constexpr std::size_t DEFAULT_THREADS = 4;

    explicit TaskPool(std::size_t threads = DEFAULT_THREADS);
    // Drops work not yet started and joins the workers.
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    void Post(std::function<void()> work);

    // `work` runs on a worker; `then` runs on the main thread with its result while `owner` lives.
    template <typename Work, typename Then>
    void Run(Work work, Owner owner, Then then)
    {
        Post([work = std::move(work), owner = std::move(owner), then = std::move(then)]() mutable {
            if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
                work();
                MainThread::Post(BindToOwner(std::move(owner), std::move(then)));
            } else {
                MainThread::Post(BindToOwner(std::move(owner),
                    [then = std::move(then), result = work()]() mutable { then(std::move(result)); }));
            }
        });
    }

    // Blocks until every posted task has finished (for tests and shutdown paths).
    void WaitIdle();

private:
    void WorkerLoop();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    std::size_t busy = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
};

} // namespace platform::engine
