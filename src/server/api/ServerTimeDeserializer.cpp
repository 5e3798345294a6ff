#include "server/api/ServerTimeDeserializer.h"

#include "platform/device/LocalClock.h"

ServerTimeDeserializer::ServerTimeDeserializer() : BaseDeserializer("ServerTimeModel", &ServerTimeModel::Read)
{}

void ServerTimeDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}

void ServerTimeDeserializer::Complete(ServerTimeModel& model)
{
    model.RecieveTime = platform::device::LocalClock::Now();
}
