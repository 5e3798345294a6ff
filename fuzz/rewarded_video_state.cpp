// The local ad network's state file, as it is read back at a start.
#include "platform/services/RewardedVideoNetwork.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto views = platform::services::RewardedVideoNetwork::ParseState(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (views.size() > platform::services::RewardedVideoNetwork::MAX_PLACEMENTS) __builtin_trap();
    for (const auto& [name, count] : views) {
        if (name.size() > platform::services::RewardedVideoNetwork::MAX_PLACEMENT_NAME || count < 0) __builtin_trap();
    }
    return 0;
}
