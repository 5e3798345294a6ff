#pragma once

#include "platform/render/Color.h"

#include <string>
#include <string_view>

namespace testsupport {

// The bytes of a PNG file of one colour, encoded by the renderer's own writer.
std::string PngBytes(int width, int height, platform::render::Color color);

// The bytes of a baseline JPEG file of one colour, encoded by the JPEG library.
std::string JpegBytes(int width, int height, platform::render::Color color);

// A small JPEG whose decoder reads a frame of `width` x `height` pixels, while a size check that
// takes every marker to carry a length walks past that frame header to a fake one of 8 x 8: a
// marker without a length (a restart marker, or `lengthless`) comes first, followed by two stray
// bytes that such a check reads as its length. The fake header follows the scan header, where
// the decoder is already decompressing.
std::string JpegHidingItsFrame(int width, int height, char lengthless = '\xD0');

// A ustar archive built entry by entry, hostile entries included (any name, links, any type).
class TarBuilder {
public:
    // `type` is the ustar type flag: '0' file, '1' hard link, '2' symbolic link, '5' folder.
    TarBuilder& Add(std::string_view name, std::string_view bytes, char type = '0', std::string_view link = {});
    std::string Bytes() const;

private:
    std::string archive;
};

} // namespace testsupport
