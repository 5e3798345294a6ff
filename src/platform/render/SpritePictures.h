#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/render/Color.h"
#include "platform/render/Image.h"
#include "platform/render/Quad.h"
#include "platform/render/SpriteRegistry.h"

namespace platform::render {

class Renderer;

// The pictures of one sprite that is drawn many at a time (particles): its shapes are drawn once
// for each size and turn into a picture, which is then only copied. A software renderer fills a
// shape at many times the cost of copying its pixels. A turn or size is kept to half a pixel at
// the corners, and a picture is placed on whole pixels, so it lies within half a pixel of its
// shapes. A tint's alpha fades the picture as a whole, where it would fade each shape over the
// one below.
class SpritePictures {
public:
    // More than this many, and all are dropped and made again as they are drawn.
    static constexpr std::size_t MAX_PICTURES = 1024;
    // Larger sprites are drawn from their shapes.
    static constexpr int MAX_SIDE = 256;

    // Draws `drawer` in `where` from its picture, made on first use. False, having drawn nothing,
    // when it takes no picture.
    bool Draw(const SpriteDrawer& drawer, Renderer& renderer, const Quad& where, Color tint);
    std::size_t Count() const { return pictures.size(); }

    // The shapes of `drawer` in `where`, with `where` moved to the middle of a clear picture just
    // large enough; empty when no picture can be drawn.
    static Image Draw(const SpriteDrawer& drawer, const Quad& where);

private:
    // The quad's sides in half pixels, packed.
    std::unordered_map<std::uint64_t, Image> pictures;
};

} // namespace platform::render
