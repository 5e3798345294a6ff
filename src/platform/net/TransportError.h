#pragma once

namespace platform::net {

// Why a transfer ended without a complete HTTP answer.
enum class TransportError {
    NONE,
    TIMEOUT,
    CONNECTION_REFUSED,
    OTHER,
};

} // namespace platform::net
