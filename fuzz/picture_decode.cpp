// A picture from the network or from the data folder's picture cache: any bytes are decoded
// within bounds or refused.
#include "platform/render/DecodePicture.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::render::PictureLimits limits{.maxBytes = 1 << 20, .maxSide = 512};
    const auto image = platform::render::DecodePicture(bytes, limits);
    if (image && (image->Width() > limits.maxSide || image->Height() > limits.maxSide || image->Empty())) {
        __builtin_trap();
    }
    return 0;
}
