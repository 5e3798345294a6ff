/*
 * Hands LiveMatchSocketFinishedModel::Read to the base deserializer and refuses lists, ignoring
 * the array text it is given.
 */
#include "livematch/records/LiveMatchSocketFinishedDeserializer.h"

LiveMatchSocketFinishedDeserializer::LiveMatchSocketFinishedDeserializer()
    : BaseDeserializer("LiveMatchSocketFinishedModel", &LiveMatchSocketFinishedModel::Read)
{}

void LiveMatchSocketFinishedDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
