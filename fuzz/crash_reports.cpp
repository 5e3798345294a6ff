// The crash reporter's reports file in the data folder: any bytes are read, every message found is
// a line's own text.
#include "platform/services/CrashReporter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* kind : {"non_fatal", "log", "user_id"}) {
        for (const auto& message : platform::services::CrashReporter::ParseRecords(text, kind)) {
            if (message.size() > size) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
