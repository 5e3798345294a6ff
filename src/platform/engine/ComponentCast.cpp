/*
 * Measures one cast with the given caster and stores the result, failures included, for later
 * look-ups.
 */
#include "platform/engine/ComponentCast.h"

namespace platform::engine {

std::ptrdiff_t ComponentCast::Learn(Offsets& offsets, Component* component, std::uint32_t typeIndex, Caster cast)
{
    void* match = cast(component);
    const std::ptrdiff_t offset
        = match == nullptr ? NOT_A_MATCH : static_cast<char*>(match) - reinterpret_cast<char*>(component);
    if (offsets.size() <= typeIndex) {
        // Types skipped by the growth stay UNKNOWN: going from size 2 to index 5 leaves 2 to 4
        // unlearnt.
        offsets.resize(std::size_t{typeIndex} + 1, UNKNOWN);
    }
    offsets[typeIndex] = offset;
    return offset;
}

} // namespace platform::engine
