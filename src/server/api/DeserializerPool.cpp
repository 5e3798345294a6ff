#include "server/api/DeserializerPool.h"

#include "server/api/ServerTimeDeserializer.h"

DeserializerPool::DeserializerPool() : ServerTimeDeserializer(std::make_shared<::ServerTimeDeserializer>())
{}
