#pragma once

#include "core/api/ApiError.h"

#include <optional>

// What a screen or service that sends a request through an interactor hears back.
class IInteractorCallback {
public:
    virtual ~IInteractorCallback() = default;
    virtual void OnSuccess() = 0;
    virtual void OnError(std::optional<ApiError> error) = 0;
};
