// The bundle version file in the data folder: any text reads as a map that writes back to itself.
#include "platform/storage/PictureBundleCache.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto versions = platform::storage::ParseBundleVersions(text);
    for (const auto& [name, entry] : versions) {
        if (!platform::storage::PictureBundleCache::IsValidBundleName(name) || entry.version < 0) __builtin_trap();
    }
    if (platform::storage::ParseBundleVersions(platform::storage::SerializeBundleVersions(versions)) != versions) {
        __builtin_trap();
    }
    return 0;
}
