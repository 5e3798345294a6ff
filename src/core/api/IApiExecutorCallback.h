#pragma once

#include "core/api/ApiError.h"

#include <optional>

// How the request executor reports the outcome of one request.
class IApiExecutorCallback {
public:
    virtual ~IApiExecutorCallback() = default;
    virtual void OnSuccess() = 0;
    virtual void OnError(std::optional<ApiError> error) = 0;
};
