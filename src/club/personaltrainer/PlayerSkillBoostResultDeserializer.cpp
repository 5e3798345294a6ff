/*
 * Binds the base deserializer to PlayerSkillBoostResult::Read; a list request loses its text and
 * hands its callback to RefuseList.
 */
#include "club/personaltrainer/PlayerSkillBoostResultDeserializer.h"

PlayerSkillBoostResultDeserializer::PlayerSkillBoostResultDeserializer()
    : BaseDeserializer("PlayerSkillBoostResult", &PlayerSkillBoostResult::Read)
{}

void PlayerSkillBoostResultDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
