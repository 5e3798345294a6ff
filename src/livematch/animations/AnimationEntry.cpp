/*
 * Writes an entry's playing type, as its number, and its index on two labelled lines.
 */
#include "livematch/animations/AnimationEntry.h"

namespace LiveAnimations {

std::string AnimationEntry::ToString() const
{
    return "\nPlaying type: " + std::to_string(static_cast<int>(playingType))
        + "\nAnim Index: " + std::to_string(index);
}

} // namespace LiveAnimations
