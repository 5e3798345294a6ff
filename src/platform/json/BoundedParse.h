#pragma once

#include "platform/base/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::json {

// Bounds on one parse of outside bytes.
struct Limits {
    static constexpr std::size_t DEFAULT_MAX_DEPTH = 64;
    static constexpr std::size_t DEFAULT_MAX_BYTES = std::size_t{16} << 20;

    // Arrays and objects open at once; the top-level value is depth 1.
    std::size_t maxDepth = DEFAULT_MAX_DEPTH;
    std::size_t maxBytes = DEFAULT_MAX_BYTES;
};

// The one parse of untrusted JSON text. The size and the nesting are checked on the bytes before
// nlohmann sees them, because its parser and destructor recurse once per level. Fails with a
// message on text that is too large, too deep or not JSON; never throws.
Result<nlohmann::json> ParseBounded(std::string_view text, Limits limits = {});

// A short, non-recursive rendering of a value for logs and messages: scalars as JSON (cut after
// `maxCharacters`), arrays and objects by their kind and size.
std::string Describe(const nlohmann::json& value, std::size_t maxCharacters = 60);

} // namespace platform::json
