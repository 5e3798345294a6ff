#pragma once

#include "platform/engine/LifeToken.h"
#include "platform/net/RequestHandle.h"
#include "platform/services/IAuthBackend.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform::net {
class HttpClient;
}

namespace platform::services {

// The sign-in service's REST form: each operation a JSON POST to "<base>/<path>" whose answer is
// a session, a user, or an error object naming its code.
class RestAuthBackend final : public IAuthBackend {
public:
    static constexpr std::chrono::seconds TIMEOUT{30};

    // `http` must deliver through the main-thread queue; `timeout` bounds each whole call.
    RestAuthBackend(
        std::string baseUrl, std::shared_ptr<net::HttpClient> http, std::chrono::milliseconds timeout = TIMEOUT);
    ~RestAuthBackend() override;
    RestAuthBackend(const RestAuthBackend&) = delete;
    RestAuthBackend& operator=(const RestAuthBackend&) = delete;

    void Call(AuthRequest request, Done done) override;

private:
    std::string baseUrl;
    std::shared_ptr<net::HttpClient> http;
    std::chrono::milliseconds timeout;
    std::uint64_t nextRequest = 0;
    std::map<std::uint64_t, net::RequestHandle> open;
    engine::LifeToken life;
};

} // namespace platform::services
