// A downloaded picture bundle: any bytes go through the bounded archive reader, and every file it
// yields through the picture decoder. A yielded path that could leave its folder is a finding.
#include "platform/render/DecodePicture.h"
#include "platform/storage/PictureArchive.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::storage::ArchiveLimits limits{.maxEntries = 64, .maxEntryBytes = 1 << 20, .maxTotalBytes = 4 << 20};
    const auto files = platform::storage::ReadArchive(bytes, limits);
    if (!files) return 0;
    std::size_t total = 0;
    for (const auto& file : *files) {
        total += file.bytes.size();
        if (!platform::storage::IsContainedRelativePath(file.path) || file.bytes.size() > limits.maxEntryBytes) {
            __builtin_trap();
        }
        (void)platform::render::DecodePicture(
            file.bytes, {.maxBytes = 1 << 20, .maxSide = 512, .maxPixels = 512 * 512});
    }
    if (files->size() > limits.maxEntries || total > limits.maxTotalBytes) __builtin_trap();
    return 0;
}
