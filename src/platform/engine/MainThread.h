#pragma once

#include <cstddef>
#include <functional>

namespace platform::engine {

class Owner;

// The one way back onto the main thread. Any thread may post; the frame loop drains the queue
// once per frame, right after time advances. Work posted while draining runs next frame.
class MainThread {
public:
    static void Post(std::function<void()> work);
    // The work runs only if `owner` still lives when its turn comes.
    static void Post(Owner owner, std::function<void()> work);
    // Runs what was queued before the call; returns how many ran.
    static std::size_t Drain();
    static void Clear();
};

} // namespace platform::engine
