#pragma once

#include "core/time/DateTime.h"

#include <optional>
#include <string>

namespace platform::json {
class Reader;
class Writer;
} // namespace platform::json

// The season of one competition; an absent date stays empty.
class SeasonModel {
public:
    std::string Id;
    std::optional<DateTime> StartDate;
    std::optional<DateTime> EndDate;
    std::optional<DateTime> ExpireDate;

    static void Read(platform::json::Reader& in, SeasonModel& model);
    static void Write(platform::json::Writer& out, const SeasonModel& model);
};
