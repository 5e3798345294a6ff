#pragma once

#include "platform/base/Result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// One Socket.IO 5 packet, the data of an Engine.IO MESSAGE:
// type digit, then an optional "/namespace,", an optional acknowledgement id, then JSON.
struct SocketIoPacket {
    enum class Type { CONNECT = 0, DISCONNECT, EVENT, ACK, CONNECT_ERROR, BINARY_EVENT, BINARY_ACK };

    struct Limits {
        static constexpr std::size_t DEFAULT_MAX_BYTES = std::size_t{1} << 20;
        static constexpr std::size_t DEFAULT_MAX_DEPTH = 32;

        std::size_t maxBytes = DEFAULT_MAX_BYTES;
        std::size_t maxDepth = DEFAULT_MAX_DEPTH;
    };

    Type type = Type::CONNECT;
    std::string nameSpace = "/";
    std::optional<long> ackId;
    // EVENT: the event's name and its first argument as JSON text (empty without one).
    // CONNECT_ERROR: the error's "message" in `payload`. CONNECT: its data as JSON text.
    std::string event;
    std::string payload;

    // Reads a packet from the server. Binary packets, JSON too large or too deep, an EVENT that is
    // not an array starting with a name, or anything malformed fail; nothing throws.
    static Result<SocketIoPacket> Parse(std::string_view data, Limits limits);
    static Result<SocketIoPacket> Parse(std::string_view data);

    // "40" or "40/chat,": joins a namespace.
    static std::string EncodeConnect(std::string_view nameSpace);
    static std::string EncodeDisconnect(std::string_view nameSpace);
    // An EVENT with one argument, given as JSON text (empty for none). Fails when the argument
    // is not JSON.
    static Result<std::string> EncodeEvent(
        std::string_view nameSpace, std::string_view event, std::string_view argument);
};

} // namespace platform::net
