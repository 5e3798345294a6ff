// A file of the remote-picture cache in the data folder: any bytes read as a picture with
// validators that can go back in a request header, or as nothing, and write back to themselves.
#include "platform/storage/CachedPicture.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using platform::storage::CachedPicture;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const auto picture = CachedPicture::Parse(file);
    if (!picture) return 0;
    if (!CachedPicture::IsValidValidator(picture->etag) || !CachedPicture::IsValidValidator(picture->lastModified)) {
        __builtin_trap();
    }
    const auto again = CachedPicture::Parse(picture->Serialize());
    if (!again || again->bytes != picture->bytes || again->etag != picture->etag
        || again->lastModified != picture->lastModified || again->freshUntil != picture->freshUntil) {
        __builtin_trap();
    }
    return 0;
}
