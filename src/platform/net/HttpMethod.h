#pragma once

namespace platform::net {

enum class HttpMethod { GET, POST };

} // namespace platform::net
