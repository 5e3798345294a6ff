// Two configured version texts (split at the first newline), through the version order of the
// start-up: it must be a consistent order whatever the texts.
#include "server/startup/CheckVersionUpdateState.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = text.find('\n');
    const std::string_view a = text.substr(0, newline);
    const std::string_view b = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    const int order = CheckVersionUpdateState::CompareVersions(a, b);
    if (CheckVersionUpdateState::CompareVersions(a, a) != 0 || CheckVersionUpdateState::CompareVersions(b, a) != -order
        || order < -1 || order > 1) {
        __builtin_trap();
    }
    return 0;
}
