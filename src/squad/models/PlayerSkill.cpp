/*
 * Pairs each skill with its JSON name in a table built on the first call and shared by later ones.
 * A skill added to the enum needs a row here too, or it has no name to travel under.
 */
#include "squad/models/PlayerSkill.h"

#include "platform/json/EnumNames.h"

const platform::json::EnumNames<PlayerSkill>& PlayerSkillNames()
{
    static const platform::json::EnumNames<PlayerSkill> names{
        {PlayerSkill::GOALKEEPER, "GOALKEEPER"},
        {PlayerSkill::DEFENSE, "DEFENSE"},
        {PlayerSkill::ATTACK, "ATTACK"},
        {PlayerSkill::SHOOTING, "SHOOTING"},
        {PlayerSkill::FREE_KICK, "FREE_KICK"},
        {PlayerSkill::MENTALITY, "MENTALITY"},
        {PlayerSkill::PASSING, "PASSING"},
        {PlayerSkill::HEADING, "HEADING"},
        {PlayerSkill::SPEED, "SPEED"},
        {PlayerSkill::STAMINA, "STAMINA"},
        {PlayerSkill::STRENGTH, "STRENGTH"},
    };
    return names;
}
