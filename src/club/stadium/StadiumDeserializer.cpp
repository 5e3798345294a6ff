/*
 * Parses one stadium object through StadiumModel::Read and refuses a list of them.
 */
#include "club/stadium/StadiumDeserializer.h"

StadiumDeserializer::StadiumDeserializer() : BaseDeserializer("StadiumModel", &StadiumModel::Read)
{}

void StadiumDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
