/*
 * Binds the shared deserializer to LiveMatchStateModel::Read for single objects and refuses a
 * request for a list.
 */
#include "livematch/records/LiveMatchStateDeserializer.h"

LiveMatchStateDeserializer::LiveMatchStateDeserializer()
    : BaseDeserializer("LiveMatchStateModel", &LiveMatchStateModel::Read)
{}

void LiveMatchStateDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
