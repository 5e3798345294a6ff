// The live channel's framing: a WebSocket text frame read as an Engine.IO packet, its open
// packet's data and its message's Socket.IO packet, with small limits. Nothing may crash, and an
// event that was read must name itself and carry JSON that the bounded reader takes again.
#include "platform/json/BoundedParse.h"
#include "platform/net/EngineIoPacket.h"
#include "platform/net/SocketIoPacket.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view frame(reinterpret_cast<const char*>(data), size);
    auto packet = platform::net::EngineIoPacket::Parse(frame);
    if (!packet) {
        return 0;
    }
    if (packet->type == platform::net::EngineIoPacket::Type::OPEN) {
        (void)platform::net::EngineIoPacket::ParseOpen(packet->data);
        return 0;
    }
    auto message = platform::net::SocketIoPacket::Parse(packet->data, {.maxBytes = 4096, .maxDepth = 8});
    if (message && message->type == platform::net::SocketIoPacket::Type::EVENT) {
        if (!message->payload.empty()
            && !platform::json::ParseBounded(message->payload, {.maxDepth = 8, .maxBytes = 4096})) {
            std::abort();
        }
    }
    return 0;
}
