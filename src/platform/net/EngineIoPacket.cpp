/*
 * Decodes and encodes Engine.IO packets, whose first character is the type as a digit and whose
 * remainder is the data. Parse only splits the two; the data of an open packet then goes to
 * ParseOpen, which checks the JSON handshake field by field and returns the first failure. Encode
 * is the reverse of Parse.
 */
#include "platform/net/EngineIoPacket.h"

#include "platform/json/BoundedParse.h"

#include <nlohmann/json.hpp>

namespace platform::net {

namespace {

constexpr std::int64_t MAX_INTERVAL_MS = std::int64_t{24} * 60 * 60 * 1000;
constexpr std::size_t MAX_OPEN_BYTES = 4096;

Result<std::chrono::milliseconds> ReadInterval(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) {
        return Result<std::chrono::milliseconds>::Fail(std::string("open packet without a whole \"") + key + "\"");
    }
    // An unsigned value too large for int64 turns negative here and is refused by the range check
    // below.
    const auto value = found->get<std::int64_t>();
    if (value <= 0 || value > MAX_INTERVAL_MS) {
        return Result<std::chrono::milliseconds>::Fail(std::string("open packet with \"") + key + "\" out of range");
    }
    return std::chrono::milliseconds(value);
}

} // namespace

Result<EngineIoPacket> EngineIoPacket::Parse(std::string_view frame)
{
    if (frame.empty() || frame[0] < '0' || frame[0] > '6') {
        return Result<EngineIoPacket>::Fail("not an Engine.IO packet");
    }
    // "4hello" becomes type 4 with the data "hello"; the check above keeps the cast within 0 to 6.
    return EngineIoPacket{static_cast<Type>(frame[0] - '0'), frame.substr(1)};
}

Result<EngineIoPacket::Open> EngineIoPacket::ParseOpen(std::string_view data)
{
    // Size and nesting are bounded because this text comes from the other side of the connection.
    auto parsed = json::ParseBounded(data, {.maxDepth = 4, .maxBytes = MAX_OPEN_BYTES});
    if (!parsed) {
        return Result<Open>::Fail("open packet: " + parsed.GetError().message);
    }
    const nlohmann::json& object = *parsed;
    if (!object.is_object()) {
        return Result<Open>::Fail("open packet is not an object");
    }
    Open open;
    const auto sid = object.find("sid");
    if (sid == object.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
        return Result<Open>::Fail("open packet without a \"sid\"");
    }
    open.sid = sid->get<std::string>();
    auto interval = ReadInterval(object, "pingInterval");
    if (!interval) {
        return interval.GetError();
    }
    auto timeout = ReadInterval(object, "pingTimeout");
    if (!timeout) {
        return timeout.GetError();
    }
    open.pingInterval = *interval;
    open.pingTimeout = *timeout;
    const auto maxPayload = object.find("maxPayload");
    // Optional, unlike the fields above: a missing, negative, fractional or non-numeric value
    // leaves the default of Open in place.
    if (maxPayload != object.end() && maxPayload->is_number_unsigned()) {
        open.maxPayload = maxPayload->get<std::size_t>();
    }
    return open;
}

std::string EngineIoPacket::Encode(Type type, std::string_view data)
{
    std::string frame;
    frame.reserve(1 + data.size());
    // One character holds the type, so its value must stay a single digit.
    frame.push_back(static_cast<char>('0' + static_cast<int>(type)));
    frame.append(data);
    return frame;
}

} // namespace platform::net
