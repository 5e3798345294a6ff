#pragma once

#include "platform/engine/MainThread.h"
#include "platform/engine/Ref.h"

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
// main-thread queue, bound to a weak owner (a Ref or a std::weak_ptr): a continuation whose
// owner is gone by then is dropped, never called.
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
    template <typename Work, typename Owner, typename Then>
    void Run(Work work, Owner owner, Then then)
    {
        Post([work = std::move(work), owner = std::move(owner), then = std::move(then)]() mutable {
            if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
                work();
                MainThread::Post([owner = std::move(owner), then = std::move(then)]() mutable {
                    if (IsOwnerAlive(owner)) {
                        then();
                    }
                });
            } else {
                auto result = work();
                MainThread::Post(
                    [owner = std::move(owner), then = std::move(then), result = std::move(result)]() mutable {
                        if (IsOwnerAlive(owner)) {
                            then(std::move(result));
                        }
                    });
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
