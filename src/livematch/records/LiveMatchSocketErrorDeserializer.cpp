/*
 * Hands LiveMatchSocketErrorModel::Read to the base deserializer and refuses lists, ignoring the
 * array text it is given.
 */
#include "livematch/records/LiveMatchSocketErrorDeserializer.h"

LiveMatchSocketErrorDeserializer::LiveMatchSocketErrorDeserializer()
    : BaseDeserializer("LiveMatchSocketErrorModel", &LiveMatchSocketErrorModel::Read)
{}

void LiveMatchSocketErrorDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
