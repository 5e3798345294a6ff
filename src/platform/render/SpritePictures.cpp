/*
 * Draws a sprite's shapes once into an off-screen picture and copies that picture wherever the
 * same sides come up again. Pictures are keyed by the quad's two edge vectors in half pixels, not
 * by position or tint, which are applied at the copy. The drawer is not in the key either, so one
 * object must be used with a drawer that paints the same each time.
 */
#include "platform/render/SpritePictures.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/ShapePainter.h"

namespace platform::render {

namespace {

// Rounds to the nearest half pixel, away from zero on ties, since the cast truncates: 10.3 gives
// 21 and -10.3 gives -21.
std::int16_t HalfPixels(float value)
{
    const float halves = value * 2.0f;
    return std::int16_t(halves < 0.0f ? halves - 0.5f : halves + 0.5f);
}

// Shapes drawn over a clear picture come out with their colour already multiplied by their alpha;
// a copy multiplies by it again, so the colour is divided back.
void Unpremultiply(Image& picture)
{
    std::uint8_t* p = picture.MutableData();
    const std::size_t count = std::size_t(picture.Width()) * std::size_t(picture.Height());
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 0 || a == 255) continue;
        // Colour 200 at alpha 128 is stored as about 100; (100 * 255 + 64) / 128 brings back 199.
        for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(std::min(255u, (p[c] * 255u + a / 2) / a));
    }
}

} // namespace

Image SpritePictures::Draw(const SpriteDrawer& drawer, const Quad& where)
{
    const math::Vec2 u = where.corners[1] - where.corners[0];
    const math::Vec2 v = where.corners[3] - where.corners[0];
    // One clear pixel around the shapes, which the rasterizer may round into.
    const int width = int(std::ceil(std::abs(u.x) + std::abs(v.x))) + 2;
    const int height = int(std::ceil(std::abs(u.y) + std::abs(v.y))) + 2;
    if (width > MAX_SIDE + 2 || height > MAX_SIDE + 2) return {};
    auto opened = SdlRenderer::OpenOffscreen(width, height);
    if (!opened) return {};
    SdlRenderer& scratch = *opened.Value();
    // For u = (10, 0) and v = (0, -20) the picture is 12 x 22 and this corner is (1, 21), one
    // pixel in from the left and bottom.
    const math::Vec2 bottomLeft = math::Vec2{float(width), float(height)} * 0.5f - (u + v) * 0.5f;
    const Quad centred{{bottomLeft, bottomLeft + u, bottomLeft + u + v, bottomLeft + v}};
    scratch.BeginFrame(CLEAR);
    ShapePainter painter(scratch, centred, WHITE);
    drawer(painter);
    Image picture = scratch.Capture();
    Unpremultiply(picture);
    return picture;
}

// False means nothing was drawn, because the quad is too large or no picture could be made.
bool SpritePictures::Draw(const SpriteDrawer& drawer, Renderer& renderer, const Quad& where, Color tint)
{
    const math::Vec2 u = where.corners[1] - where.corners[0];
    const math::Vec2 v = where.corners[3] - where.corners[0];
    if (std::abs(u.x) + std::abs(v.x) > float(MAX_SIDE) || std::abs(u.y) + std::abs(v.y) > float(MAX_SIDE)) {
        return false;
    }
    const std::int16_t sides[4] = {HalfPixels(u.x), HalfPixels(u.y), HalfPixels(v.x), HalfPixels(v.y)};
    std::uint64_t key = 0;
    // Without the unsigned cast a negative side would sign-extend over the sides already packed.
    for (const std::int16_t side : sides) key = (key << 16) | std::uint16_t(side);
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        if (pictures.size() >= MAX_PICTURES) pictures.clear();
        // Drawn from the rounded sides, so a key's picture does not depend on which quad asked
        // first.
        const math::Vec2 width{sides[0] * 0.5f, sides[1] * 0.5f};
        const math::Vec2 height{sides[2] * 0.5f, sides[3] * 0.5f};
        Image picture = Draw(drawer, Quad{{{}, width, width + height, height}});
        if (picture.Empty()) return false;
        found = pictures.emplace(key, std::move(picture)).first;
    }
    const Image& picture = found->second;
    const math::Vec2 middle = (where.corners[0] + where.corners[2]) * 0.5f;
    // Whole-pixel corners at the picture's own size let the renderer copy it without stretching.
    const float left = std::round(middle.x - float(picture.Width()) * 0.5f);
    const float top = std::round(middle.y - float(picture.Height()) * 0.5f);
    renderer.DrawImage(picture, Quad::FromRect({left, top, float(picture.Width()), float(picture.Height())}), tint);
    return true;
}

} // namespace platform::render
