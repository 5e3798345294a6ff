/*
 * Holds completion callbacks until Complete runs them in the order they were registered.
 */
#include "platform/engine/AsyncOperation.h"

namespace platform::engine {

void AsyncOperation::OnCompleted(std::function<void()> callback)
{
    if (done) {
        callback();
    } else {
        completed.push_back(std::move(callback));
    }
}

void AsyncOperation::Complete()
{
    progress = 1.0f;
    // Set before the callbacks run, so one registered from inside them runs at once.
    done = true;
    auto callbacks = std::move(completed);
    completed.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

} // namespace platform::engine
