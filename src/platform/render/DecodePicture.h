#pragma once

#include "platform/base/Result.h"
#include "platform/render/Image.h"

#include <cstddef>
#include <string_view>

namespace platform::render {

struct PictureLimits {
    std::size_t maxBytes = std::size_t{8} << 20;
    int maxSide = 4096;
};

// A PNG or JPEG file's pixels. Other formats, and pictures whose header announces a side above
// the limit, fail before anything is decoded, so a small file cannot ask for a huge buffer.
// Safe on any thread.
platform::Result<Image> DecodePicture(std::string_view bytes, PictureLimits limits = {});

} // namespace platform::render
