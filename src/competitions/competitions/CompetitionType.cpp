/*
 * Pairs each competition kind with its name in one function-local static table, built on the first
 * call and shared by reference afterwards.
 */
#include "competitions/competitions/CompetitionType.h"

#include "platform/json/EnumNames.h"

const platform::json::EnumNames<CompetitionType>& CompetitionTypeNames()
{
    static const platform::json::EnumNames<CompetitionType> names{{CompetitionType::FRIENDLY, "FRIENDLY"},
        {CompetitionType::LEAGUE, "LEAGUE"}, {CompetitionType::CUP, "CUP"}, {CompetitionType::CHAMPIONS, "CHAMPIONS"},
        {CompetitionType::FRIENDLY_TOUR, "FRIENDLY_TOUR"}};
    return names;
}
