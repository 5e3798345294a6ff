// The local-notification scheduler's state file in the data folder.
#include "platform/services/LocalNotificationScheduler.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Parses arbitrary bytes as stored notification state and traps if more than MAX_PENDING entries
// come back pending; exactly MAX_PENDING passes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Borrows the fuzzer's buffer, which has no terminating null, so only size bounds it.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto stored = platform::services::LocalNotificationScheduler::ParseStoredState(text);
    if (stored.pending.size() > platform::services::LocalNotificationScheduler::MAX_PENDING) {
        __builtin_trap();
    }
    return 0;
}
