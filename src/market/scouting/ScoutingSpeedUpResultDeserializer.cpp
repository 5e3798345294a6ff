/*
 * Reads a speed-up answer and marks the players of the list nested in it, which
 * ScoutingModel::Read leaves to its caller; an answer in list form is refused.
 */
#include "market/scouting/ScoutingSpeedUpResultDeserializer.h"

namespace {

void MarkPlayers(ScoutingSpeedUpResultModel& model)
{
    ScoutingModel::MarkPlayers(model.Scouting);
}

} // namespace

ScoutingSpeedUpResultDeserializer::ScoutingSpeedUpResultDeserializer()
    : BaseDeserializer("ScoutingSpeedUpResultModel", &ScoutingSpeedUpResultModel::Read)
{
    complete = &MarkPlayers;
}

void ScoutingSpeedUpResultDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
