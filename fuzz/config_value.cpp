// One remote-configuration value text, through every reading the configuration makes of it.
#include "core/settings/ConfigValueParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ConfigValueParser::ParseInt(text);
    if (const auto value = ConfigValueParser::ParseFloat(text); value && !std::isfinite(*value)) {
        __builtin_trap();
    }
    (void)ConfigValueParser::ParseTimeSpan(text);
    return 0;
}
