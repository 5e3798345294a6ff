/*
 * Builds wait descriptions and, when a coroutine awaits one, hands it to the scheduler that runs
 * that coroutine.
 */
#include "platform/engine/RoutineWait.h"

#include "platform/engine/RoutineScheduler.h"

namespace platform::engine {

void RoutineWait::await_suspend(Routine::Handle routine)
{
    // The entry is set by Start, or copied from the parent when a routine is awaited, so a nested
    // wait suspends the whole chain under one entry.
    RoutineEntry& entry = *routine.promise().entry;
    entry.scheduler->Suspend(entry, routine, *this);
}

RoutineWait NextFrame()
{
    return RoutineWait{RoutineWait::Kind::NEXT_FRAME, 0.0, {}};
}

RoutineWait EndOfFrame()
{
    return RoutineWait{RoutineWait::Kind::END_OF_FRAME, 0.0, {}};
}

RoutineWait WaitForSeconds(double scaledSeconds)
{
    return RoutineWait{RoutineWait::Kind::SCALED_SECONDS, scaledSeconds, {}};
}

RoutineWait WaitForSecondsRealtime(double unscaledSeconds)
{
    return RoutineWait{RoutineWait::Kind::REAL_SECONDS, unscaledSeconds, {}};
}

RoutineWait WaitUntil(std::function<bool()> condition)
{
    return RoutineWait{RoutineWait::Kind::CONDITION, 0.0, std::move(condition)};
}

} // namespace platform::engine
