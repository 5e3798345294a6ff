// The local store's state file: any bytes are read, and a state that is read writes back to the
// same state.
#include "platform/services/LocalStoreState.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto state = platform::services::LocalStoreState::Parse(text)) {
        const auto again = platform::services::LocalStoreState::Parse(state->ToText());
        if (!again || !(*again == *state)) {
            __builtin_trap();
        }
    }
    return 0;
}
