/*
 * Parses a server time answer and stamps the model with the local clock, so server time can be
 * compared with the moment of receipt.
 */
#include "server/api/ServerTimeDeserializer.h"

#include "platform/device/LocalClock.h"

ServerTimeDeserializer::ServerTimeDeserializer() : BaseDeserializer("ServerTimeModel", &ServerTimeModel::Read)
{
    complete = [](ServerTimeModel& model) { model.RecieveTime = platform::device::LocalClock::Now(); };
}

void ServerTimeDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
