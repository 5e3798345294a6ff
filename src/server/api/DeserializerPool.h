#pragma once

#include <memory>

template <class T>
class IDeserializer;
class ServerTimeModel;

// One deserializer per model type, made once for the process.
class DeserializerPool {
public:
    DeserializerPool();

    std::shared_ptr<IDeserializer<ServerTimeModel>> ServerTimeDeserializer;
};
