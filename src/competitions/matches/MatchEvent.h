#pragma once

namespace platform::json {
template <typename E>
class EnumNames;
}

// The kind of a highlight or of a live minute's event; travels as its number.
enum class MatchEvent : int {
    GENERIC = 0,
    MATCH_STARTED = 1,
    MATCH_HALF_TIME = 2,
    MATCH_ENDED = 3,
    EXTRA_TIME = 4,
    GOAL_SUCCESS = 5,
    YELLOW_CARD = 6,
    RED_CARD = 7,
    SUBSTITUTION = 8,
    INJURY = 9,
    PENALTY = 10,
    PENALTY_SUCCESS = 11,
    CORNER = 12,
    FOULT = 13,
    FREEKICK = 14,
    GOAL_FAILED = 15,
    GOALKEEPER_SAVE = 16,
    GOALKICK = 17,
    OFFSIDE = 18,
    PASS_FAILED = 19,
    PASS_SUCCESS = 20,
    PENALTY_FAILED = 21,
    RECOVERY = 22,
    SECOND_YELLOW_CARD = 23,
};

const platform::json::EnumNames<MatchEvent>& MatchEventNames();
