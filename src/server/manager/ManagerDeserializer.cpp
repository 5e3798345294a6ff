/*
 * Binds the shared deserializer base to ManagerModel::Read and turns every list request down.
 */
#include "server/manager/ManagerDeserializer.h"

ManagerDeserializer::ManagerDeserializer() : BaseDeserializer("ManagerModel", &ManagerModel::Read)
{}

void ManagerDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
