// The deployment settings file: any bytes, as ClientSettings reads them from disk.
#include "core/settings/ClientSettings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto settings = ClientSettings::Parse(text)) {
        (void)settings->ApiKey();
        (void)settings->RemoteConfigSource();
    }
    return 0;
}
