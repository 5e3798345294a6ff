#pragma once

#include "platform/render/Color.h"

#include <string>
#include <string_view>

namespace testsupport {

// The bytes of a PNG file of one colour, encoded by the renderer's own writer.
std::string PngBytes(int width, int height, platform::render::Color color);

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
