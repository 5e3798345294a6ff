/*
 * Drives the application frame by frame on the calling thread until a condition holds, the frame
 * count is used up or a deadline passes.
 */
#include "FramePump.h"

#include "platform/engine/Application.h"
#include "platform/engine/TaskPool.h"

#include <thread>

namespace testsupport {

bool PumpFramesUntil(platform::engine::Application& app, const std::function<bool()>& done, int frames,
    std::chrono::milliseconds bound, float frameSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (int i = 0; i < frames && std::chrono::steady_clock::now() < deadline; ++i) {
        if (done()) return true;
        app.GetTaskPool().WaitIdle();
        app.RunFrame(frameSeconds);
        std::this_thread::yield();
    }
    // Asked once more, since the last frame may have fulfilled it.
    return done();
}

} // namespace testsupport
