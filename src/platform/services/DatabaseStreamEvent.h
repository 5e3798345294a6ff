#pragma once

#include "platform/base/Result.h"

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
    // Put and patch: where below the listened location, and what.
    std::vector<std::string> path;
    nlohmann::json data;
    // Cancel: the server's reason, when it gave one as text.
    std::string reason;

    // Put and patch data must be a JSON object {"path": text, "data": value} within the JSON
    // limits; event types it does not know come back as OTHER.
    static Result<DatabaseStreamEvent> Read(const net::ServerSentEvent& event);
};

} // namespace platform::services
