#pragma once

#include "platform/base/Result.h"
#include "platform/services/DatabaseTree.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace platform::net {
struct ServerSentEvent;
}

namespace platform::services {

// One event of a listened location's stream, read from its server-sent form.
struct DatabaseStreamEvent {
    enum class Kind { PUT, PATCH, KEEP_ALIVE, CANCEL, AUTH_REVOKED, OTHER };

    Kind kind = Kind::OTHER;
    // Put and patch: what to put where below the listened location; one write for a put, one for
    // each member of a patch.
    std::vector<DatabaseTree::Write> writes;
    // Cancel: the server's reason, when it gave one as text.
    std::string reason;

    // Put and patch data must be a JSON object {"path": text, "data": value} within the JSON
    // limits, and a patch's keys paths; event types it does not know come back as OTHER.
    static Result<DatabaseStreamEvent> Read(const net::ServerSentEvent& event);
    // A put of the whole location, which makes every earlier event of its stream moot.
    bool ReplacesAll() const { return kind == Kind::PUT && writes.size() == 1 && writes.front().path.empty(); }
};

} // namespace platform::services
