#pragma once

#include "platform/json/ParseStatus.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::json {

template <typename T>
struct ParseResult {
    ParseStatus status = ParseStatus::PARSE_ERROR;
    // Present only with OK.
    std::optional<T> model;
    // Each begins with "Error deserializing " and the model's label, for the caller's log. A list
    // (or a list inside a model) can be OK and still carry warnings for elements it left out.
    std::vector<std::string> warnings;
    // Why a PARSE_ERROR failed; not meant as a warning.
    std::string error;

    bool Ok() const { return status == ParseStatus::OK; }
};

} // namespace platform::json
