#pragma once

#include <string>

// Takes the body of a successful answer by request id and has it parsed and stored.
class IDataReceiver {
public:
    virtual ~IDataReceiver() = default;
    virtual void OnDataModelUpdate(int requestId, const std::string& data) = 0;
};
