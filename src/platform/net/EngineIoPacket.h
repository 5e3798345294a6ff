#pragma once

#include "platform/base/Result.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::net {

// One Engine.IO 4 packet as it travels in a WebSocket text frame: a type digit, then the data.
struct EngineIoPacket {
    enum class Type { OPEN = 0, CLOSE, PING, PONG, MESSAGE, UPGRADE, NOOP };

    // The data of the server's OPEN packet: what the client needs to keep the connection alive.
    struct Open {
        std::string sid;
        std::chrono::milliseconds pingInterval{0};
        std::chrono::milliseconds pingTimeout{0};
        std::size_t maxPayload = 0;
    };

    Type type = Type::NOOP;
    std::string_view data;

    // Fails on an empty frame or an unknown type. `data` points into `frame`.
    static Result<EngineIoPacket> Parse(std::string_view frame);
    // Reads an OPEN packet's JSON: "sid", "pingInterval" and "pingTimeout" are required, the
    // intervals above zero and at most a day, so a hostile value cannot disable the ping watch.
    static Result<Open> ParseOpen(std::string_view data);
    static std::string Encode(Type type, std::string_view data = {});
};

} // namespace platform::net
