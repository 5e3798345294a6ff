#pragma once

#include <chrono>
#include <functional>
#include <limits>

namespace platform::engine {
class Application;
}

namespace testsupport {

// Runs frames until `done`, letting worker tasks finish before each one. Frames of zero length
// keep the game clocks still while results of the task pool and of the transfer thread arrive;
// a `frameSeconds` above zero moves them on as the window would. The wall-clock bound only stops
// a broken run: a loaded machine or a sanitizer build runs slower.
bool PumpFramesUntil(platform::engine::Application& app, const std::function<bool()>& done,
    int frames = std::numeric_limits<int>::max(), std::chrono::milliseconds bound = std::chrono::seconds(30),
    float frameSeconds = 0.0f);

} // namespace testsupport
