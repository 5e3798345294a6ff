/*
 * The request methods; HttpClient sends a body with all but GET.
 */
#pragma once

namespace platform::net {

enum class HttpMethod { GET, POST, PUT, PATCH };

} // namespace platform::net
