/*
 * Hands single matches to MatchModel::Read and turns every list request over to RefuseList.
 */
#include "competitions/matches/MatchDeserializer.h"

MatchDeserializer::MatchDeserializer() : BaseDeserializer("MatchModel", &MatchModel::Read)
{}

void MatchDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
