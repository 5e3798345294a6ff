#pragma once

#include "platform/base/Result.h"

namespace platform::net {

// Why a transfer ended without a complete HTTP answer; the `code` of the client's Error.
enum class TransportError {
    NONE,
    TIMEOUT,
    CONNECTION_REFUSED,
    // The answer outgrew the request's body limit; the transfer was aborted there.
    BODY_TOO_LARGE,
    OTHER,
};

inline TransportError TransportErrorOf(const Error& error)
{
    return static_cast<TransportError>(error.code);
}

} // namespace platform::net
