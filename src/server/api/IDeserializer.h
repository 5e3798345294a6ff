#pragma once

#include "platform/json/ParseResult.h"

#include <functional>
#include <string>
#include <vector>

// Turns JSON text into models on a worker; the continuation runs on the main thread. A result
// without a model has been warned about already, except a PARSE_ERROR, which stays silent.
template <class T>
class IDeserializer {
public:
    using Result = platform::json::ParseResult<T>;
    using ListResult = platform::json::ParseResult<std::vector<T>>;

    virtual ~IDeserializer() = default;
    virtual void Deserialize(std::string json, std::function<void(Result)> then) = 0;
    virtual void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) = 0;
};
