/*
 * Frees the coroutine frame a Routine still holds on assignment or destruction; one that was moved
 * from or released holds none.
 */
#include "platform/engine/Routine.h"

namespace platform::engine {

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

Routine::~Routine()
{
    if (handle) {
        handle.destroy();
    }
}

} // namespace platform::engine
