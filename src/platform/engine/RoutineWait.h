#pragma once

#include "platform/engine/Routine.h"

#include <coroutine>
#include <functional>

namespace platform::engine {

// What a routine waits for. A wait never ends in the frame it began, except END_OF_FRAME,
// which ends at the end of the current frame (or the next one when awaited there).
struct RoutineWait {
    enum class Kind { NEXT_FRAME, END_OF_FRAME, SCALED_SECONDS, REAL_SECONDS, CONDITION };

    Kind kind = Kind::NEXT_FRAME;
    double seconds = 0.0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};

RoutineWait NextFrame();
RoutineWait EndOfFrame();
RoutineWait WaitForSeconds(double scaledSeconds);
RoutineWait WaitForSecondsRealtime(double unscaledSeconds);
// Checked once per frame after Update.
RoutineWait WaitUntil(std::function<bool()> condition);

} // namespace platform::engine
