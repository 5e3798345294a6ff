#include "platform/render/PixelBlend.h"

#include <algorithm>
#include <cstring>

namespace platform::render {

namespace {

// x / 255 for x up to 255 * 255, exactly, without a division.
inline unsigned Div255(unsigned x)
{
    return (x + 1 + (x >> 8)) >> 8;
}

} // namespace

PixelBlend::Runs PixelBlend::Read(const Image& picture)
{
    Runs read;
    read.revision = picture.Revision();
    read.rowStarts.reserve(std::size_t(picture.Height()) + 1);
    const std::uint8_t* p = picture.Data();
    for (int y = 0; y < picture.Height(); ++y) {
        read.rowStarts.push_back(std::uint32_t(read.runs.size()));
        int x = 0;
        while (x < picture.Width()) {
            const std::uint8_t alpha = p[(std::size_t(y) * std::size_t(picture.Width()) + std::size_t(x)) * 4 + 3];
            const int kind = alpha == 0 ? 0 : alpha == 255 ? 1 : 2;
            const int start = x;
            while (x < picture.Width()) {
                const std::uint8_t a = p[(std::size_t(y) * std::size_t(picture.Width()) + std::size_t(x)) * 4 + 3];
                if ((a == 0 ? 0 : a == 255 ? 1 : 2) != kind) break;
                ++x;
            }
            if (kind != 0) read.runs.push_back({start, x, kind == 1});
        }
    }
    read.rowStarts.push_back(std::uint32_t(read.runs.size()));
    return read;
}

void PixelBlend::Blend(PixelRows rows, const PixelBox& allowed, const Image& picture, int x, int y, Color tint)
{
    const int x0 = std::max({x, allowed.x, 0});
    const int y0 = std::max({y, allowed.y, 0});
    const int x1 = std::min({x + picture.Width(), allowed.x + allowed.width, rows.width});
    const int y1 = std::min({y + picture.Height(), allowed.y + allowed.height, rows.height});
    if (x0 >= x1 || y0 >= y1 || tint.a == 0) return;
    auto found = pictures.find(&picture);
    if (found == pictures.end() || found->second.revision != picture.Revision()) {
        if (found == pictures.end() && pictures.size() >= MAX_PICTURES) pictures.clear();
        found = pictures.insert_or_assign(&picture, Read(picture)).first;
    }
    const Runs& runs = found->second;
    const unsigned tr = tint.r;
    const unsigned tg = tint.g;
    const unsigned tb = tint.b;
    const unsigned ta = tint.a;
    // Sparkles and fades are mostly white tints: their colours need no multiplying.
    const bool white = tr == 255 && tg == 255 && tb == 255;
    const bool plain = white && ta == 255;
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* source = picture.Data() + std::size_t(row - y) * std::size_t(picture.Width()) * 4;
        std::uint8_t* target = rows.pixels + std::ptrdiff_t(row) * rows.pitch;
        const std::uint32_t last = runs.rowStarts[std::size_t(row - y) + 1];
        for (std::uint32_t i = runs.rowStarts[std::size_t(row - y)]; i < last; ++i) {
            const Run& run = runs.runs[i];
            const int from = std::max(x + run.start, x0);
            const int to = std::min(x + run.end, x1);
            if (from >= to) continue;
            const std::uint8_t* s = source + std::ptrdiff_t(from - x) * 4;
            std::uint8_t* d = target + std::ptrdiff_t(from) * 4;
            if (run.opaque && plain) {
                std::memcpy(d, s, std::size_t(to - from) * 4);
                continue;
            }
            for (const std::uint8_t* end = s + std::ptrdiff_t(to - from) * 4; s != end; s += 4, d += 4) {
                const unsigned a = ta == 255 ? s[3] : Div255(s[3] * ta);
                if (a == 0) continue;
                const unsigned keep = 255 - a;
                const unsigned r = white ? s[0] : Div255(s[0] * tr);
                const unsigned g = white ? s[1] : Div255(s[1] * tg);
                const unsigned b = white ? s[2] : Div255(s[2] * tb);
                d[0] = std::uint8_t(Div255(r * a + d[0] * keep));
                d[1] = std::uint8_t(Div255(g * a + d[1] * keep));
                d[2] = std::uint8_t(Div255(b * a + d[2] * keep));
                d[3] = std::uint8_t(a + Div255(d[3] * keep));
            }
        }
    }
}

} // namespace platform::render
