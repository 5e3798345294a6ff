#pragma once

namespace platform::engine {

// Fixed points of the frame where other platform modules run (see Application for the order).
enum class FramePhase {
    BEFORE_UPDATE,     // after the main-thread queue and scene step, before Start and Update
    AFTER_UPDATE,      // after Update and routine waits, before LateUpdate: tweens
    AFTER_LATE_UPDATE, // after LateUpdate, before end-of-frame routines: rendering
};

} // namespace platform::engine
