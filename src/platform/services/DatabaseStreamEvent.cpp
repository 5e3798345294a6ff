/*
 * Turns a server-sent event into a kind and a list of tree writes. The type is matched first, and
 * only cancel, put and patch look at the data. Put and patch share the checks of JSON, members and
 * path; then a put becomes one write and a patch goes through DatabaseTree::PatchWrites, so both
 * yield normalized writes with their sizes measured.
 */
#include "platform/services/DatabaseStreamEvent.h"

#include "platform/json/BoundedParse.h"
#include "platform/net/EventStreamParser.h"

namespace platform::services {

Result<DatabaseStreamEvent> DatabaseStreamEvent::Read(const net::ServerSentEvent& event)
{
    using Fail = Result<DatabaseStreamEvent>;
    DatabaseStreamEvent read;
    if (event.type == "keep-alive") {
        read.kind = Kind::KEEP_ALIVE;
        return read;
    }
    if (event.type == "auth_revoked") {
        read.kind = Kind::AUTH_REVOKED;
        return read;
    }
    if (event.type == "cancel") {
        read.kind = Kind::CANCEL;
        // The reason is only shown, so anything that is not a short JSON text is dropped.
        json::Limits limits;
        limits.maxBytes = 4096;
        if (auto reason = json::ParseBounded(event.data, limits); reason && reason->is_string()) {
            read.reason = reason->get<std::string>();
        }
        return read;
    }
    if (event.type != "put" && event.type != "patch") {
        return read;
    }
    read.kind = event.type == "put" ? Kind::PUT : Kind::PATCH;
    auto parsed = json::ParseBounded(event.data);
    if (!parsed) {
        return Fail::Fail("A " + event.type + " event is not JSON: " + parsed.GetError().message);
    }
    nlohmann::json& body = *parsed;
    // contains comes before each [] because [] on a mutable object would insert a missing member
    // as null.
    if (!body.is_object() || !body.contains("path") || !body["path"].is_string() || !body.contains("data")) {
        return Fail::Fail("A " + event.type + " event has no path and data");
    }
    auto path = DatabaseTree::SplitPath(body["path"].get<std::string>());
    if (!path) {
        return Fail::Fail("A " + event.type + " event names a bad path: " + path.GetError().message);
    }
    if (read.kind == Kind::PUT) {
        // A path of "/" splits into no segments, which is what ReplacesAll looks for; null data
        // makes the write a removal.
        read.writes.push_back(DatabaseTree::MakeWrite(std::move(*path), std::move(body["data"])));
        return read;
    }
    // With path "/a", the data {"b":1,"c/d":null} gives a write of 1 at a/b and a removal at
    // a/c/d.
    auto writes = DatabaseTree::PatchWrites(*path, std::move(body["data"]));
    if (!writes) {
        return Fail::Fail("A patch event is no patch: " + writes.GetError().message);
    }
    read.writes = std::move(*writes);
    return read;
}

} // namespace platform::services
