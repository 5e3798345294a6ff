/*
 * Hands ScoutingModel::Read to the base and sets MarkPlayers as the completion step; a list is
 * refused with its JSON unused.
 */
#include "market/scouting/ScoutingDeserializer.h"

ScoutingDeserializer::ScoutingDeserializer() : BaseDeserializer("ScoutingModel", &ScoutingModel::Read)
{
    complete = &ScoutingModel::MarkPlayers;
}

void ScoutingDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
