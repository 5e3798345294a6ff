#pragma once

#include "platform/json/DocumentValue.h"
#include "platform/json/ParseResult.h"

#include <functional>
#include <string>
#include <vector>

// Turns JSON text into models on a worker; the continuation runs on the main thread. A result
// without a model has been warned about already ("Error deserializing ..."), text that is not
// JSON included; a list the model never comes as is refused with PARSE_ERROR.
template <class T>
class IDeserializer {
public:
    using Result = platform::json::ParseResult<T>;
    using ListResult = platform::json::ParseResult<std::vector<T>>;

    virtual ~IDeserializer() = default;
    virtual void Deserialize(std::string json, std::function<void(Result)> then) = 0;
    // The same on a value of a parse made already (a part of a larger answer): what Deserialize
    // gives for the value's text.
    virtual void DeserializeValue(platform::json::DocumentValue value, std::function<void(Result)> then) = 0;
    virtual void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) = 0;
};
