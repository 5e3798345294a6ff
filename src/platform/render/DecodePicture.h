#pragma once

#include "platform/base/Result.h"
#include "platform/render/Image.h"
#include "platform/render/PictureSize.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::render {

// What one decoded picture may cost: 2048 x 2048 pixels, 16 MiB of RGBA.
inline constexpr std::uint64_t PICTURE_PIXEL_BUDGET = std::uint64_t{2048} * 2048;

struct PictureLimits {
    std::size_t maxBytes = std::size_t{8} << 20;
    int maxSide = 4096;
    std::uint64_t maxPixels = PICTURE_PIXEL_BUDGET;
    // The size the caller shows the picture at, when it knows it: a larger picture is reduced
    // to cover it and no more.
    PictureSize shown{};
};

enum class PictureFormat { PNG, JPEG };

struct PictureHeader {
    PictureFormat format = PictureFormat::PNG;
    PictureSize size;
};

// The error code of bytes that are no PNG or JPEG at all, as against a picture that is broken.
inline constexpr int NOT_A_PICTURE = 1;

// The format and size a PNG or JPEG file announces, read as its decoder reads them (for a JPEG,
// by the JPEG library's own header pass), so the size checked is the size that gets decoded.
// Nothing is decompressed. Safe on any thread.
platform::Result<PictureHeader> ReadPictureHeader(std::string_view bytes);

// A PNG or JPEG file's pixels. Other formats, and pictures whose header announces more than the
// limits allow, fail before anything is decoded, so a small file cannot ask for a huge buffer.
// Safe on any thread.
platform::Result<Image> DecodePicture(std::string_view bytes, PictureLimits limits = {});

} // namespace platform::render
