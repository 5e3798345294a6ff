// The one bounded JSON parse, checked against nlohmann's own parser: the two agree on every text
// within the limits, and nothing deeper or larger than the limits gets through.
#include "platform/json/BoundedParse.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Arrays and objects open at once, counted without recursion.
std::size_t DepthOf(const nlohmann::json& root)
{
    std::size_t deepest = 0;
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) continue;
        deepest = std::max(deepest, depth);
        for (const auto& child : *value) pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::json::Limits limits;
    limits.maxDepth = 8;
    limits.maxBytes = 4096;
    const auto bounded = platform::json::ParseBounded(text, limits);
    if (bounded) {
        if (DepthOf(*bounded) > limits.maxDepth || size > limits.maxBytes) std::abort();
        (void)platform::json::Describe(*bounded);
    }
    // nlohmann is only asked where it cannot recurse deeply: the input is small.
    if (size <= limits.maxBytes) {
        const auto plain = nlohmann::json::parse(text, nullptr, false);
        const bool plainOk = !plain.is_discarded() && DepthOf(plain) <= limits.maxDepth;
        if (bounded && (!plainOk || plain != *bounded)) std::abort();
        // nlohmann stops reading at a NUL byte, so brackets after one count for the bounded parse
        // alone: refusing those texts is the safe side.
        if (plainOk && !bounded && text.find('\0') == std::string_view::npos) std::abort();
    }
    return 0;
}
