/*
 * Selects how the sound manager plays a definition and which sources it uses.
 */
#pragma once

#include <cstdint>

enum class SoundType : std::int32_t {
    SINGLE = 0,
    BGM = 1,
    RANDOM_COLECTION = 2,
    SEQUENCE = 3,
    RANDOM_PITCH = 4,
};
