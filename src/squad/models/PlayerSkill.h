#pragma once

namespace platform::json {
template <typename E>
class EnumNames;
}

// The eleven skills, numbered in the order of the skill members of PlayerModel; in JSON by name.
enum class PlayerSkill : int {
    GOALKEEPER = 0,
    DEFENSE = 1,
    ATTACK = 2,
    SHOOTING = 3,
    FREE_KICK = 4,
    MENTALITY = 5,
    PASSING = 6,
    HEADING = 7,
    SPEED = 8,
    STAMINA = 9,
    STRENGTH = 10,
};

const platform::json::EnumNames<PlayerSkill>& PlayerSkillNames();
