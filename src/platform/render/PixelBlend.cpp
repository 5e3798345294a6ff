/*
 * Draws a picture over rows of pixels after cutting it to the allowed box. Blend looks up the
 * picture's runs, has Read rebuild them if its revision changed, and walks the runs of each
 * visible row. Opaque runs under a plain white tint are copied; the others go to BlendRun, which
 * takes four pixels at a time, then two, then one where SSE2 exists. The vector and the
 * single-pixel paths must give identical bytes, or a pixel's colour would depend on its place in a
 * run.
 */
#include "platform/render/PixelBlend.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::render {

namespace {

// x / 255 for x up to 255 * 255, exactly, without a division.
inline unsigned Div255(unsigned x)
{
    // Rounds down: 65025 gives (65025 + 1 + 254) >> 8 = 255, and 254 gives 255 >> 8 = 0.
    return (x + 1 + (x >> 8)) >> 8;
}

// One pixel: the picture's colour, tinted, over the one below, with its alpha faded by the tint's.
inline void BlendPixel(const std::uint8_t* s, std::uint8_t* d, const unsigned tint[4], bool white)
{
    const unsigned a = tint[3] == 255 ? s[3] : Div255(s[3] * tint[3]);
    if (a == 0) return;
    // The weights `a` and `keep` add up to 255, so each weighted sum below stays within 255 * 255,
    // the range Div255 needs.
    const unsigned keep = 255 - a;
    const unsigned r = white ? s[0] : Div255(s[0] * tint[0]);
    const unsigned g = white ? s[1] : Div255(s[1] * tint[1]);
    const unsigned b = white ? s[2] : Div255(s[2] * tint[2]);
    d[0] = std::uint8_t(Div255(r * a + d[0] * keep));
    d[1] = std::uint8_t(Div255(g * a + d[1] * keep));
    d[2] = std::uint8_t(Div255(b * a + d[2] * keep));
    d[3] = std::uint8_t(a + Div255(d[3] * keep));
}

#if defined(__SSE2__)
// Div255 in each 16-bit lane: every sum below stays within 255 * 255, where it is exact.
inline __m128i Div255Lanes(__m128i x)
{
    // The largest sum, 65025 + 1 + 254 = 65280, still fits an unsigned 16-bit lane, and the
    // logical shift reads it as unsigned.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// BlendPixel for two pixels in 16-bit lanes. The alpha channel is blended as a colour of 255,
// which gives the same a + keep * d / 255.
inline __m128i BlendTwo(__m128i source, __m128i target, __m128i tint, bool white, bool faded)
{
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    // 0xFF picks lane 3 of each half, so each pixel's alpha is spread over its own four lanes.
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
    if (faded) alpha = Div255Lanes(_mm_mullo_epi16(alpha, _mm_shufflehi_epi16(_mm_shufflelo_epi16(tint, 0xFF), 0xFF)));
    __m128i colour = white ? source : Div255Lanes(_mm_mullo_epi16(source, tint));
    // Puts 255 in the alpha lanes. Being a whole multiple of 255, 255 * alpha passes through the
    // division exactly, so the rounding matches BlendPixel.
    colour = _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    // A clear pixel needs no early exit here: with alpha 0, `keep` is 255 and the target comes
    // back unchanged.
    return Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(colour, alpha), _mm_mullo_epi16(target, keep)));
}
#endif

// A run of pixels of the picture blended in, the same sums as BlendPixel on each.
void BlendRun(const std::uint8_t* s, std::uint8_t* d, int count, const unsigned tint[4], bool white)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The tint stands twice because one register holds two widened pixels.
    const __m128i tints = _mm_setr_epi16(short(tint[0]), short(tint[1]), short(tint[2]), short(tint[3]), short(tint[0]),
        short(tint[1]), short(tint[2]), short(tint[3]));
    const bool faded = tint[3] != 255;
    for (; count >= 4; count -= 4, s += 16, d += 16) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        // Interleaving with zero widens each byte to 16 bits, room enough for the products; the
        // pack below narrows the results again.
        const __m128i low
            = BlendTwo(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(target, zero), tints, white, faded);
        const __m128i high
            = BlendTwo(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(target, zero), tints, white, faded);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(low, high));
    }
    // These loads and the store touch just 8 bytes, so nothing past the run is read or written.
    if (count >= 2) {
        const __m128i source = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s));
        const __m128i target = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d));
        const __m128i two
            = BlendTwo(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(target, zero), tints, white, faded);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(two, two));
        count -= 2;
        s += 8;
        d += 8;
    }
#endif
    // At most one pixel is left here with SSE2; without it, this loop does the whole run.
    for (; count > 0; --count, s += 4, d += 4) BlendPixel(s, d, tint, white);
}

} // namespace

// Splits each row where alpha changes between zero, full and anything between. Alphas 0, 0, 255,
// 255, 90 give the runs 2-4 opaque and 4-5 translucent, ends excluded; the clear stretch is not
// stored.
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
    // One extra entry closes the last row, so Blend can read the start of row r + 1 for any row r.
    read.rowStarts.push_back(std::uint32_t(read.runs.size()));
    return read;
}

void PixelBlend::Blend(PixelRows rows, const PixelBox& allowed, const Image& picture, int x, int y, Color tint)
{
    // The overlap of the picture, the allowed box and the target rows. The pointers and row
    // indexes below rely on it to stay in bounds.
    const int x0 = std::max({x, allowed.x, 0});
    const int y0 = std::max({y, allowed.y, 0});
    const int x1 = std::min({x + picture.Width(), allowed.x + allowed.width, rows.width});
    const int y1 = std::min({y + picture.Height(), allowed.y + allowed.height, rows.height});
    if (x0 >= x1 || y0 >= y1 || tint.a == 0) return;
    auto found = pictures.find(&picture);
    // The key is an address, which a new picture may reuse after an old one is gone. Revisions are
    // unique across images, so the comparison catches that as well as changed pixels.
    if (found == pictures.end() || found->second.revision != picture.Revision()) {
        // Cleared before the insert, so the new entry survives. A picture that merely changed
        // replaces its own entry and clears nothing.
        if (found == pictures.end() && pictures.size() >= MAX_PICTURES) pictures.clear();
        found = pictures.insert_or_assign(&picture, Read(picture)).first;
    }
    const Runs& runs = found->second;
    const unsigned tints[4] = {tint.r, tint.g, tint.b, tint.a};
    // Sparkles and fades are mostly white tints: their colours need no multiplying.
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const bool plain = white && tint.a == 255;
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* source = picture.Data() + std::size_t(row - y) * std::size_t(picture.Width()) * 4;
        std::uint8_t* target = rows.pixels + std::ptrdiff_t(row) * rows.pitch;
        const std::uint32_t last = runs.rowStarts[std::size_t(row - y) + 1];
        for (std::uint32_t i = runs.rowStarts[std::size_t(row - y)]; i < last; ++i) {
            const Run& run = runs.runs[i];
            // Runs count from the picture's left edge. For a picture at x = 10, a run 2-6 covers
            // 12-16; if x0 is 13, drawing starts at 13, three pixels into the source row.
            const int from = std::max(x + run.start, x0);
            const int to = std::min(x + run.end, x1);
            if (from >= to) continue;
            const std::uint8_t* s = source + std::ptrdiff_t(from - x) * 4;
            std::uint8_t* d = target + std::ptrdiff_t(from) * 4;
            // With full alpha and no tint the blend would yield the source bytes themselves, so
            // copying gives the same result. The target rows must not overlap the picture's own
            // pixels.
            if (run.opaque && plain) {
                std::memcpy(d, s, std::size_t(to - from) * 4);
                continue;
            }
            BlendRun(s, d, to - from, tints, white);
        }
    }
}

} // namespace platform::render
