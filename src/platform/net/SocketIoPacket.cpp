/*
 * Translates between Socket.IO packet text and its parts. Parse reads from left to right, cutting
 * off the type digit, namespace and acknowledgement id in turn, and gives what is left to the
 * bounded JSON parser. The encoders build the same layout and share NamespacePrefix, which leaves
 * the root namespace out. The Engine.IO type digit in front is not handled here; callers remove or
 * add it.
 */
#include "platform/net/SocketIoPacket.h"

#include "platform/json/BoundedParse.h"

#include <nlohmann/json.hpp>

namespace platform::net {

namespace {

constexpr std::size_t MAX_NAMESPACE_BYTES = 256;
// Nine digits stay below 2147483647, so the conversion with std::stol cannot overflow even where
// long has 32 bits.
constexpr std::size_t MAX_ACK_DIGITS = 9;

// The root namespace is implied by its absence, while "/chat" becomes "/chat," with the comma that
// ends it.
std::string NamespacePrefix(std::string_view nameSpace)
{
    if (nameSpace.empty() || nameSpace == "/") {
        return {};
    }
    return std::string(nameSpace) + ",";
}

} // namespace

// For `2/chat,17["msg",{"a":1}]` the result is an EVENT in "/chat" with acknowledgement id 17,
// event `msg` and payload `{"a":1}`.
Result<SocketIoPacket> SocketIoPacket::Parse(std::string_view data, Limits limits)
{
    using Fail = Result<SocketIoPacket>;
    if (data.size() > limits.maxBytes) {
        return Fail::Fail("Socket.IO packet of " + std::to_string(data.size()) + " bytes is over the limit");
    }
    if (data.empty() || data[0] < '0' || data[0] > '6') {
        return Fail::Fail("not a Socket.IO packet");
    }
    SocketIoPacket packet;
    packet.type = static_cast<Type>(data[0] - '0');
    if (packet.type == Type::BINARY_EVENT || packet.type == Type::BINARY_ACK) {
        return Fail::Fail("binary Socket.IO packets are not supported");
    }
    std::string_view rest = data.substr(1);
    if (!rest.empty() && rest[0] == '/') {
        const std::size_t comma = rest.find(',');
        // Without a comma the namespace runs to the end, as in `1/chat`, and no data follows.
        const std::size_t end = comma == std::string_view::npos ? rest.size() : comma;
        if (end > MAX_NAMESPACE_BYTES) {
            return Fail::Fail("Socket.IO namespace too long");
        }
        packet.nameSpace = std::string(rest.substr(0, end));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
        ++digits;
    }
    if (digits > MAX_ACK_DIGITS) {
        return Fail::Fail("Socket.IO acknowledgement id too long");
    }
    if (digits > 0) {
        packet.ackId = std::stol(std::string(rest.substr(0, digits)));
        rest = rest.substr(digits);
    }
    if (rest.empty()) {
        // These two carry their content in an array, so they cannot be bare; the other types may
        // end here with an empty payload.
        if (packet.type == Type::EVENT || packet.type == Type::ACK) {
            return Fail::Fail("Socket.IO event without data");
        }
        return packet;
    }
    auto parsed = json::ParseBounded(rest, {.maxDepth = limits.maxDepth, .maxBytes = limits.maxBytes});
    if (!parsed) {
        return Fail::Fail("Socket.IO packet: " + parsed.GetError().message);
    }
    nlohmann::json& value = *parsed;
    switch (packet.type) {
    case Type::EVENT:
    case Type::ACK: {
        if (!value.is_array()) {
            return Fail::Fail("Socket.IO event data is not an array");
        }
        // An EVENT has its name in front of the arguments and an ACK does not, so the payload is
        // element 1 or element 0.
        std::size_t first = 0;
        if (packet.type == Type::EVENT) {
            if (value.empty() || !value[0].is_string()) {
                return Fail::Fail("Socket.IO event without a name");
            }
            packet.event = value[0].get<std::string>();
            first = 1;
        }
        if (value.size() > first) {
            // Arguments after the first are ignored: `["msg",1,2]` gives the payload `1`. The
            // replace handler substitutes invalid UTF-8, on which dump would throw by default.
            packet.payload = value[first].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        break;
    }
    case Type::CONNECT_ERROR:
        // The reason may be an object with a text "message" or a bare string. Other shapes leave
        // the payload empty, but the packet still counts as a refusal.
        if (value.is_object() && value.contains("message") && value["message"].is_string()) {
            packet.payload = value["message"].get<std::string>();
        } else if (value.is_string()) {
            packet.payload = value.get<std::string>();
        }
        break;
    default:
        packet.payload = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        break;
    }
    return packet;
}

Result<SocketIoPacket> SocketIoPacket::Parse(std::string_view data)
{
    return Parse(data, Limits{});
}

std::string SocketIoPacket::EncodeConnect(std::string_view nameSpace)
{
    std::string prefix = NamespacePrefix(nameSpace);
    return "0" + prefix;
}

std::string SocketIoPacket::EncodeDisconnect(std::string_view nameSpace)
{
    std::string prefix = NamespacePrefix(nameSpace);
    return "1" + prefix;
}

// The argument is parsed and written out again, so its spacing is not kept: `{ "a": 1 }` for `msg`
// in the root namespace gives `2["msg",{"a":1}]`, and an empty argument gives `2["msg"]`.
Result<std::string> SocketIoPacket::EncodeEvent(
    std::string_view nameSpace, std::string_view event, std::string_view argument)
{
    nlohmann::json array = nlohmann::json::array();
    array.push_back(std::string(event));
    if (!argument.empty()) {
        auto parsed = json::ParseBounded(argument);
        if (!parsed) {
            return Result<std::string>::Fail("event argument: " + parsed.GetError().message);
        }
        array.push_back(std::move(*parsed));
    }
    return "2" + NamespacePrefix(nameSpace) + array.dump();
}

} // namespace platform::net
