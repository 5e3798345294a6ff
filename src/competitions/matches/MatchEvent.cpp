/*
 * Supplies the table that pairs MatchEvent values with their text names for the JSON reader and
 * writer. MatchEventModel passes it to both its Read and its Write.
 */
#include "competitions/matches/MatchEvent.h"

#include "platform/json/EnumNames.h"

const platform::json::EnumNames<MatchEvent>& MatchEventNames()
{
    // Built on the first call and kept until the program exits, so the returned reference stays
    // valid. The compiler does not tie this list to the enum: a new MatchEvent member needs its
    // own pair here to have a name.
    static const platform::json::EnumNames<MatchEvent> names{{MatchEvent::GENERIC, "GENERIC"},
        {MatchEvent::MATCH_STARTED, "MATCH_STARTED"}, {MatchEvent::MATCH_HALF_TIME, "MATCH_HALF_TIME"},
        {MatchEvent::MATCH_ENDED, "MATCH_ENDED"}, {MatchEvent::EXTRA_TIME, "EXTRA_TIME"},
        {MatchEvent::GOAL_SUCCESS, "GOAL_SUCCESS"}, {MatchEvent::YELLOW_CARD, "YELLOW_CARD"},
        {MatchEvent::RED_CARD, "RED_CARD"}, {MatchEvent::SUBSTITUTION, "SUBSTITUTION"}, {MatchEvent::INJURY, "INJURY"},
        {MatchEvent::PENALTY, "PENALTY"}, {MatchEvent::PENALTY_SUCCESS, "PENALTY_SUCCESS"},
        {MatchEvent::CORNER, "CORNER"}, {MatchEvent::FOULT, "FOULT"}, {MatchEvent::FREEKICK, "FREEKICK"},
        {MatchEvent::GOAL_FAILED, "GOAL_FAILED"}, {MatchEvent::GOALKEEPER_SAVE, "GOALKEEPER_SAVE"},
        {MatchEvent::GOALKICK, "GOALKICK"}, {MatchEvent::OFFSIDE, "OFFSIDE"}, {MatchEvent::PASS_FAILED, "PASS_FAILED"},
        {MatchEvent::PASS_SUCCESS, "PASS_SUCCESS"}, {MatchEvent::PENALTY_FAILED, "PENALTY_FAILED"},
        {MatchEvent::RECOVERY, "RECOVERY"}, {MatchEvent::SECOND_YELLOW_CARD, "SECOND_YELLOW_CARD"}};
    return names;
}
