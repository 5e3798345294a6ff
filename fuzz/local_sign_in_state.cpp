// The local sign-in layers' state file and the settings' achievement ids: any bytes are read, and a
// state that is read writes back to the same state.
#include "platform/services/LocalSignInState.h"
#include "server/social/AchievementIDs.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto state = platform::services::LocalSignInState::Parse(text)) {
        const auto again = platform::services::LocalSignInState::Parse(state->ToText());
        if (!again || !(*again == *state)) {
            __builtin_trap();
        }
    }
    for (const auto& [name, id] : AchievementIDs::Parse(text)) {
        if (name.empty() || id.empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
