/*
 * Drives started coroutines across frames. Start runs a routine up to its first wait, where the
 * wait calls Suspend to record what it needs; the two resume passes then continue the entries that
 * have become ready. An entry is ended by finishing or by CancelOwner, but its frame stays
 * allocated until Reap finds `depth` at zero. That counter is shared by Resume and both passes, so
 * nested calls can neither free a running frame nor shift the indices being walked.
 */
#include "platform/engine/RoutineScheduler.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace platform::engine {

RoutineScheduler::RoutineScheduler(const Time& time) : time(time)
{}

RoutineScheduler::~RoutineScheduler()
{
    for (auto& entry : entries) {
        entry->top.destroy();
    }
}

void RoutineScheduler::Start(Component& owner, Routine routine)
{
    if (owner.destroyRequested || !owner.GetGameObject().ActiveInHierarchy()) {
        // Routines start suspended, so none of the body has run.
        return; // the routine's frame goes with `routine`
    }
    auto entry = std::make_unique<RoutineEntry>();
    Routine::Handle handle = routine.Release();
    handle.promise().entry = entry.get();
    entry->scheduler = this;
    entry->owner = &owner;
    entry->top = handle;
    entry->resume = handle;
    ++owner.routineCount;
    // Entries are heap-allocated, so this reference and the promise's pointer survive growth of
    // the vector while the routine runs.
    RoutineEntry& started = *entry;
    entries.push_back(std::move(entry));
    Resume(started);
    Reap();
}

void RoutineScheduler::CancelOwner(Component& owner)
{
    if (owner.routineCount == 0) {
        return;
    }
    for (auto& entry : entries) {
        if (entry->owner == &owner && !entry->cancelled && !entry->finished) {
            // Ending the entry here keeps the owner's count exact; Resume sees the flags and won't
            // decrement again if the routine is cancelling itself.
            entry->cancelled = true;
            End(*entry);
        }
    }
}

void RoutineScheduler::Suspend(RoutineEntry& entry, std::coroutine_handle<> frame, const RoutineWait& wait)
{
    entry.resume = frame;
    entry.wait = wait;
    bool endOfThisFrame = wait.kind == RoutineWait::Kind::END_OF_FRAME && !inEndOfFrame;
    // At frame 10, NextFrame gives 11 and EndOfFrame gives 10, but EndOfFrame awaited inside the
    // end-of-frame pass gives 11, which stops a loop from resuming twice in one frame.
    entry.readyFrame = time.FrameCount() + (endOfThisFrame ? 0 : 1);
    if (wait.kind == RoutineWait::Kind::SCALED_SECONDS) {
        entry.until = time.ScaledTime() + wait.seconds;
    } else if (wait.kind == RoutineWait::Kind::REAL_SECONDS) {
        entry.until = time.UnscaledTime() + wait.seconds;
    }
}

bool RoutineScheduler::Ready(RoutineEntry& entry)
{
    if (entry.cancelled || entry.finished || time.FrameCount() < entry.readyFrame) {
        return false;
    }
    switch (entry.wait.kind) {
    case RoutineWait::Kind::NEXT_FRAME:
        return true;
    case RoutineWait::Kind::SCALED_SECONDS:
        return time.ScaledTime() >= entry.until;
    case RoutineWait::Kind::REAL_SECONDS:
        return time.UnscaledTime() >= entry.until;
    case RoutineWait::Kind::CONDITION:
        // The condition may destroy the owner.
        return entry.wait.condition() && !entry.cancelled;
    case RoutineWait::Kind::END_OF_FRAME:
        // These waits belong to ResumeEndOfFrame alone.
        return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrameWaits()
{
    ++depth;
    // Routines started during the pass already ran to their first wait.
    for (std::size_t i = 0, n = entries.size(); i < n; ++i) {
        RoutineEntry& entry = *entries[i];
        if (Ready(entry)) {
            Resume(entry);
        }
    }
    --depth;
    Reap();
}

void RoutineScheduler::ResumeEndOfFrame()
{
    ++depth;
    inEndOfFrame = true;
    for (std::size_t i = 0, n = entries.size(); i < n; ++i) {
        RoutineEntry& entry = *entries[i];
        if (!entry.cancelled && !entry.finished && entry.wait.kind == RoutineWait::Kind::END_OF_FRAME
            && time.FrameCount() >= entry.readyFrame) {
            Resume(entry);
        }
    }
    inEndOfFrame = false;
    --depth;
    Reap();
}

void RoutineScheduler::Resume(RoutineEntry& entry)
{
    ++depth;
    // Drops the old condition and its captures before the body runs; the next await fills the wait
    // in again.
    entry.wait = RoutineWait{};
    entry.resume.resume();
    --depth;
    // Tests the outermost frame, since `resume` may be a nested routine whose end passes control
    // back to its parent.
    if (entry.top.done() && !entry.finished && !entry.cancelled) {
        End(entry);
    }
}

void RoutineScheduler::End(RoutineEntry& entry)
{
    entry.finished = true;
    --entry.owner->routineCount;
}

void RoutineScheduler::Reap()
{
    if (depth > 0) {
        return;
    }
    std::erase_if(entries, [](const std::unique_ptr<RoutineEntry>& entry) {
        if (!entry->finished) {
            return false;
        }
        // Destroying the outermost frame also destroys the nested Routine objects stored in it,
        // and so their frames.
        entry->top.destroy();
        return true;
    });
}

} // namespace platform::engine
