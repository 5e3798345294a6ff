#pragma once

#include "platform/engine/RoutineWait.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::engine {

class Component;
class RoutineScheduler;
class Time;

// One started routine: its outermost frame and where it waits.
struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::coroutine_handle<> top;
    std::coroutine_handle<> resume; // the innermost awaiting frame
    RoutineWait wait;
    double until = 0.0;
    std::uint64_t readyFrame = 0;
    bool cancelled = false;
    bool finished = false;
};

// Owns the frames of all started routines. Frames of ended or cancelled routines are destroyed
// only when no routine is running, so a routine may stop or destroy its own component.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void Start(Component& owner, Routine routine);
    void CancelOwner(Component& owner);
    void Suspend(RoutineEntry& entry, std::coroutine_handle<> frame, const RoutineWait& wait);

    void ResumeFrameWaits();
    void ResumeEndOfFrame();
    void Reap();
    std::size_t Count() const { return entries.size(); }

private:
    void Resume(RoutineEntry& entry);
    void End(RoutineEntry& entry);
    bool Ready(RoutineEntry& entry);

    const Time& time;
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    int depth = 0;
    bool inEndOfFrame = false;
};

} // namespace platform::engine
