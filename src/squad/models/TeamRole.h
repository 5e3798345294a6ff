#pragma once

// A role in the line-up; a player holds one when the matching flag of PlayerModel is 1.
enum class TeamRole : int {
    UNDEFINED = 0,
    CAPTAIN = 1,
    FREE_KICK_SHOOTER = 2,
    CORNER_SHOOTER = 3,
    PENALTY_SHOOTER = 4,
};
