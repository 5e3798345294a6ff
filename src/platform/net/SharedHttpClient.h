#pragma once

#include <memory>

namespace platform::net {

class HttpClient;

// The process's one HTTP client: one transfer thread, one connection and DNS cache for every
// service. Results are delivered through the main-thread queue. Made on first use; its thread
// starts with the first request. Main thread only.
std::shared_ptr<HttpClient> SharedHttpClient();

} // namespace platform::net
