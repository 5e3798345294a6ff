/*
 * Connects SecondCoachModel::Read to the base deserializer; list requests go to RefuseList with
 * their text unread.
 */
#include "club/secondcoach/SecondCoachDeserializer.h"

SecondCoachDeserializer::SecondCoachDeserializer() : BaseDeserializer("SecondCoachModel", &SecondCoachModel::Read)
{}

void SecondCoachDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
