/*
 * Hands LiveMatchSocketSynchModel::Read to the base deserializer and refuses lists, ignoring the
 * array text it is given.
 */
#include "livematch/records/LiveMatchSocketSynchDeserializer.h"

LiveMatchSocketSynchDeserializer::LiveMatchSocketSynchDeserializer()
    : BaseDeserializer("LiveMatchSocketSynchModel", &LiveMatchSocketSynchModel::Read)
{}

void LiveMatchSocketSynchDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
