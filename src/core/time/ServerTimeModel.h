#pragma once

#include "core/time/DateTime.h"

namespace platform::json {
class Reader;
}

// The three readings of one time synchronisation.
class ServerTimeModel {
public:
    // The client's local time the request carried, as the server sends it back.
    DateTime SendTime{};
    // The server's own time when it answered.
    DateTime ServerTime{};
    // The client's local time at which the answer was read; not part of the JSON.
    DateTime RecieveTime{};

    static void Read(platform::json::Reader& in, ServerTimeModel& model);
};
