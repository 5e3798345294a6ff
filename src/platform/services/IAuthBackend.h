#pragma once

#include "platform/base/Result.h"
#include "platform/services/AuthWire.h"

#include <functional>

namespace platform::services {

// Where the cloud sign-in's requests go: the REST service, or the local layer.
class IAuthBackend {
public:
    using Done = std::function<void(platform::Result<AuthAnswer>)>;

    virtual ~IAuthBackend() = default;
    // `done` runs later on the main thread, never during the call, and not once the back end is
    // gone.
    virtual void Call(AuthRequest request, Done done) = 0;
};

} // namespace platform::services
