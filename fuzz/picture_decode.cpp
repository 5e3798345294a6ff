// A picture from the network or from the data folder's picture cache: any bytes are decoded
// within bounds or refused.
#include "platform/render/DecodePicture.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::render::PictureLimits limits{
        .maxBytes = 1 << 20, .maxSide = 512, .maxPixels = 512 * 256, .shown = {64, 64}};
    const auto header = platform::render::ReadPictureHeader(bytes);
    const auto image = platform::render::DecodePicture(bytes, limits);
    if (image) {
        // Whatever decodes was announced by its header within the limits, and was reduced.
        if (!header || header->size.Pixels() > limits.maxPixels || image->Empty() || image->Width() > limits.maxSide
            || image->Height() > limits.maxSide || image->Width() > header->size.width) {
            __builtin_trap();
        }
    }
    return 0;
}
