#pragma once

#include "livematch/animations/PlayingType.h"

#include <string>

namespace LiveAnimations {

// One made animation of the pitch view.
struct AnimationEntry {
    // A team's field dots, the goalkeeper's apart.
    static constexpr int FIELD_DOTS = 10;

    std::string name;
    PlayingType playingType = PlayingType::NONE;
    // The entry's position in its type's list: the animator's index.
    int index = 0;
    // Which field dot the key event's primary, secondary and rival player gets; -1 for none.
    int mainDotIndex = -1;
    int secondaryDotIndex = -1;
    int rivalDotIndex = -1;

    std::string ToString() const;
};

} // namespace LiveAnimations
