#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/Fonts.h"
#include "platform/render/PixelBlend.h"

namespace platform::render {

namespace {

// Uploads not used for this many frames are released.
constexpr std::uint64_t CACHE_FRAMES = 120;

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t revision = 0;
    std::uint64_t lastFrame = 0;
    bool opaque = false;
    // The picture already stretched to the size it was last drawn at (software rendering only).
    SDL_Texture* stretched = nullptr;
    int stretchedWidth = 0;
    int stretchedHeight = 0;

    void Release()
    {
        SDL_DestroyTexture(texture);
        if (stretched) SDL_DestroyTexture(stretched);
        texture = nullptr;
        stretched = nullptr;
    }
};

SDL_Vertex Vertex(math::Vec2 p, Color c, float u = 0.0f, float v = 0.0f)
{
    return {SDL_FPoint{p.x, p.y}, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{u, v}};
}

struct Fit {
    int width = 0;
    int height = 0;
};

// The largest size of the aspect `aspectWidth` : `aspectHeight` within `width` x `height`.
Fit Letterbox(int width, int height, int aspectWidth, int aspectHeight)
{
    if (std::int64_t(width) * aspectHeight > std::int64_t(height) * aspectWidth) {
        return {int(std::lround(double(height) * aspectWidth / aspectHeight)), height};
    }
    return {width, int(std::lround(double(width) * aspectHeight / aspectWidth))};
}

} // namespace

struct SdlRenderer::State {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false;
    // The frame's shape, as opened.
    int aspectWidth = 1;
    int aspectHeight = 1;
    // The frame in the output's pixels: its size, and where it starts in a window.
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    // The frame as the last BeginFrame placed it, which a capture reads.
    SDL_Rect drawn{0, 0, 0, 0};
    std::uint64_t frame = 0;
    bool software = false;
    std::vector<math::Rect> clips;
    SDL_BlendMode fillMode = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::unordered_map<const Image*, CachedTexture> images;
    std::map<std::tuple<std::string, int, bool>, CachedTexture> texts;
    PixelBlend pictures;

    ~State()
    {
        for (auto& entry : images) entry.second.Release();
        for (auto& entry : texts) entry.second.Release();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The window's drawable pixels may change between frames (a resize, another screen).
    void FitFrame()
    {
        if (!window) return;
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        const Fit fit = Letterbox(outputWidth, outputHeight, aspectWidth, aspectHeight);
        width = fit.width;
        height = fit.height;
        left = (outputWidth - width) / 2;
        top = (outputHeight - height) / 2;
    }

    SDL_Texture* Upload(const Image& image)
    {
        SDL_Texture* texture = SDL_CreateTexture(
            renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.Width(), image.Height());
        if (!texture) return nullptr;
        SDL_UpdateTexture(texture, nullptr, image.Data(), image.Width() * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }

    // Every pixel opaque: copied untinted, it may be copied without blending.
    static bool Opaque(const Image& image)
    {
        const std::uint8_t* data = static_cast<const std::uint8_t*>(image.Data());
        const std::size_t count = std::size_t(image.Width()) * std::size_t(image.Height());
        for (std::size_t i = 0; i < count; ++i) {
            if (data[i * 4 + 3] != 255) return false;
        }
        return true;
    }

    bool ClippedAway() const { return !clips.empty() && clips.back().Empty(); }

    // SDL's software renderer stretches a picture into a scratch surface on every copy, then
    // blends that in. Kept stretched by the same call, the picture is only blended in: the same
    // pixels, without the stretch. Null where that cannot be done.
    SDL_Texture* Stretched(CachedTexture& cached, int w, int h)
    {
        if (!software || w <= 0 || h <= 0) return nullptr;
        if (cached.stretched && cached.stretchedWidth == w && cached.stretchedHeight == h) return cached.stretched;
        if (cached.stretched) SDL_DestroyTexture(cached.stretched);
        cached.stretched = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        cached.stretchedWidth = w;
        cached.stretchedHeight = h;
        if (!cached.stretched) return nullptr;
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_NONE);
        const SDL_Rect whole{0, 0, w, h};
        const bool drawn = SDL_SetRenderTarget(renderer, cached.stretched) == 0
            && SDL_RenderCopy(renderer, cached.texture, nullptr, &whole) == 0;
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        ApplyClip();
        if (!drawn) {
            SDL_DestroyTexture(cached.stretched);
            cached.stretched = nullptr;
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.stretched, SDL_BLENDMODE_BLEND);
        return cached.stretched;
    }

    // The clip as the renderer is told it, in whole pixels outwards.
    SDL_Rect ClipPixels() const
    {
        const math::Rect& c = clips.back();
        const int x0 = int(std::floor(c.x));
        const int y0 = int(std::floor(c.y));
        return {x0, y0, int(std::ceil(c.x + c.width)) - x0, int(std::ceil(c.y + c.height)) - y0};
    }

    // The pixels SDL's software renderer fills for `box` on our own surface: placed as SDL places
    // it (truncated, at least a pixel), inside the clip. Null where the surface is not ours to
    // write; an empty area where nothing is filled. What SDL has queued is drawn first.
    std::optional<SDL_Rect> OwnBoxArea(const math::Rect& box)
    {
        if (!surface || window) return std::nullopt;
        const SDL_Rect rect{int(box.x), int(box.y), std::max(int(box.width), 1), std::max(int(box.height), 1)};
        SDL_Rect allowed{0, 0, surface->w, surface->h};
        SDL_Rect area{0, 0, 0, 0};
        if (!clips.empty()) {
            const SDL_Rect clip = ClipPixels();
            if (!SDL_IntersectRect(&allowed, &clip, &allowed)) return area;
        }
        if (!SDL_IntersectRect(&rect, &allowed, &area)) return SDL_Rect{0, 0, 0, 0};
        SDL_RenderFlush(renderer);
        return area;
    }

    std::uint8_t* Row(int y, int x) const
    {
        return static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch + std::ptrdiff_t(x) * 4;
    }

    // SDL fills opaque boxes with stores that bypass the cache, so the blending that follows reads
    // the frame back from memory; plain stores leave it in the cache, at the same pixels.
    void FillArea(const SDL_Rect& area, Color color)
    {
        if (area.w <= 0 || area.h <= 0) return;
        const std::uint32_t pixel = SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a);
        std::uint8_t* first = Row(area.y, area.x);
        std::fill_n(reinterpret_cast<std::uint32_t*>(first), area.w, pixel);
        // The other rows are copies of the first: memcpy writes them many pixels at a time.
        const std::size_t bytes = std::size_t(area.w) * 4;
        for (int y = area.y + 1; y < area.y + area.h; ++y) std::memcpy(Row(y, area.x), first, bytes);
    }

    // SDL's software renderer blends a fill one pixel at a time through its format; on our own
    // surface the same sums, row by row, take a fraction of that.
    bool FillBox(const math::Rect& box, Color color)
    {
        const std::optional<SDL_Rect> area = OwnBoxArea(box);
        if (!area) return false;
        if (color.a == 255) {
            FillArea(*area, color);
            return true;
        }
        // Each channel's new value depends on its old one alone: keep * v / 255 + add, rounded
        // down as SDL rounds it.
        const unsigned a = color.a;
        const unsigned keep = 255 - a;
        const unsigned add[4] = {color.r * a / 255, color.g * a / 255, color.b * a / 255, a};
        std::uint8_t table[4][256];
        for (int i = 0; i < 4; ++i) {
            for (unsigned v = 0; v < 256; ++v) table[i][v] = std::uint8_t(keep * v / 255 + add[i]);
        }
        for (int y = area->y; y < area->y + area->h; ++y) {
            std::uint8_t* p = Row(y, area->x);
            std::uint8_t* const end = p + std::ptrdiff_t(area->w) * 4;
#if defined(__SSE2__)
            // Four pixels at a time, in 16-bit lanes: for x = keep * v <= 255 * 255,
            // (x + 1 + (x >> 8)) >> 8 is exactly x / 255 rounded down.
            const __m128i zero = _mm_setzero_si128();
            const __m128i one = _mm_set1_epi16(1);
            const __m128i keeps = _mm_set1_epi16(short(keep));
            const __m128i adds = _mm_setr_epi16(short(add[0]), short(add[1]), short(add[2]), short(add[3]),
                short(add[0]), short(add[1]), short(add[2]), short(add[3]));
            const auto blend = [&](__m128i lanes) {
                const __m128i x = _mm_mullo_epi16(lanes, keeps);
                return _mm_add_epi16(
                    _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8), adds);
            };
            for (; end - p >= 16; p += 16) {
                const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                const __m128i low = blend(_mm_unpacklo_epi8(pixels, zero));
                const __m128i high = blend(_mm_unpackhi_epi8(pixels, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
            }
#endif
            for (; p != end; p += 4) {
                p[0] = table[0][p[0]];
                p[1] = table[1][p[1]];
                p[2] = table[2][p[2]];
                p[3] = table[3][p[3]];
            }
        }
        return true;
    }

    // Off-screen, a picture copied unturned at its own size is blended in on our own surface
    // (PixelBlend), placed as SDL places a copy; what SDL has queued is drawn first.
    bool BlendImage(const Image& image, const Quad& where, Color tint)
    {
        if (!surface || window) return false;
        const math::Vec2* q = where.corners;
        if (q[0].x != q[3].x || q[0].y != q[1].y || q[1].x < q[0].x || q[3].y > q[0].y) return false;
        const math::Rect box = where.Bounds();
        const PixelBox whole{int(box.x), int(box.y), int(box.width), int(box.height)};
        if (whole.width != image.Width() || whole.height != image.Height()) return false;
        PixelBox allowed{0, 0, surface->w, surface->h};
        if (!clips.empty()) {
            const SDL_Rect clip = ClipPixels();
            allowed = {clip.x, clip.y, clip.w, clip.h};
        }
        SDL_RenderFlush(renderer);
        const PixelRows rows{static_cast<std::uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h};
        pictures.Blend(rows, allowed, image, whole.x, whole.y, tint);
        return true;
    }

    // An opaque colour blended gives exactly its own pixels, at many times the cost of a plain
    // write; the mode is set only when it changes.
    void SetFillColor(Color color)
    {
        const SDL_BlendMode mode = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (mode != fillMode) {
            SDL_SetRenderDrawBlendMode(renderer, mode);
            fillMode = mode;
        }
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    }

    void ApplyClip()
    {
        if (clips.empty()) {
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        const SDL_Rect rect = ClipPixels();
        SDL_RenderSetClipRect(renderer, &rect);
    }

    template <typename Map>
    void Evict(Map& map)
    {
        for (auto it = map.begin(); it != map.end();) {
            if (frame - it->second.lastFrame > CACHE_FRAMES) {
                it->second.Release();
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<State> s) : state(std::move(s))
{
    SDL_SetRenderDrawBlendMode(state->renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::OpenWindow(const std::string& title, int width, int height)
{
    using Opened = Result<std::unique_ptr<SdlRenderer>>;
    if (width <= 0 || height <= 0)
        return Opened::Fail("no window of " + std::to_string(width) + "x" + std::to_string(height));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Opened::Fail(SDL_GetError());
    auto state = std::make_unique<State>();
    state->videoStarted = true;
    state->aspectWidth = width;
    state->aspectHeight = height;
    // SDL falls back to a driver that shows nothing when the display does not answer.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!ShowsWindows(driver ? driver : "")) {
        return Opened::Fail(
            std::string("SDL chose its \"") + (driver ? driver : "") + "\" video driver, which shows no window");
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const Fit fit = Letterbox(std::min(width, usable.w), std::min(height, usable.h), width, height);
        width = fit.width;
        height = fit.height;
    }
    // Hidden until the renderer stands: an OpenGL renderer makes SDL destroy the window and make
    // another, which a shown window would do on the screen, under the eyes of the desktop.
    state->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!state->window) return Opened::Fail(SDL_GetError());
    state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED);
    if (!state->renderer) {
        state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
        state->software = true;
    }
    if (!state->renderer) return Opened::Fail(SDL_GetError());
    SDL_ShowWindow(state->window);
    // The title bar is known once the window is shown; the whole window must fit too.
    int barTop = 0, barLeft = 0, barBottom = 0, barRight = 0;
    if (usable.h > 0 && SDL_GetWindowBordersSize(state->window, &barTop, &barLeft, &barBottom, &barRight) == 0
        && height + barTop + barBottom > usable.h) {
        const Fit fit = Letterbox(width, usable.h - barTop - barBottom, width, height);
        SDL_SetWindowSize(state->window, fit.width, fit.height);
        SDL_SetWindowPosition(state->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    state->FitFrame();
    state->drawn = {state->left, state->top, state->width, state->height};
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

bool SdlRenderer::ShowsWindows(std::string_view driver)
{
    // "evdev" is SDL's dummy video with keyboard input from the console's devices.
    return !driver.empty() && driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

std::string SdlRenderer::VideoDriver() const
{
    const char* driver = state->window ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver ? driver : "";
}

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::OpenOffscreen(int width, int height)
{
    // A surface and SDL's software renderer: no window, no video subsystem, no GL driver.
    auto state = std::make_unique<State>();
    state->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (state->surface) state->renderer = SDL_CreateSoftwareRenderer(state->surface);
    if (!state->renderer) return Result<std::unique_ptr<SdlRenderer>>::Fail(SDL_GetError());
    state->software = true;
    state->width = width;
    state->height = height;
    state->drawn = {0, 0, width, height};
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

bool SdlRenderer::HasWindow() const
{
    return state->window != nullptr;
}

int SdlRenderer::RefreshRate() const
{
    if (!state->window) return 0;
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(state->window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

math::Vec2 SdlRenderer::WindowSize() const
{
    if (!state->window) return PixelSize();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(state->window, &w, &h);
    return {float(w), float(h)};
}

math::Vec2 SdlRenderer::WindowToFrame(math::Vec2 point) const
{
    if (!state->window) return point;
    const math::Vec2 points = WindowSize();
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(state->renderer, &outputWidth, &outputHeight);
    const float sx = points.x > 0 ? float(outputWidth) / points.x : 1.0f;
    const float sy = points.y > 0 ? float(outputHeight) / points.y : 1.0f;
    return {point.x * sx - float(state->left), point.y * sy - float(state->top)};
}

math::Vec2 SdlRenderer::PixelSize() const
{
    state->FitFrame();
    return {float(state->width), float(state->height)};
}

void SdlRenderer::BeginFrame(Color clear)
{
    ++state->frame;
    state->FitFrame();
    state->clips.clear();
    state->drawn = {state->left, state->top, state->width, state->height};
    // The bands beside the frame are cleared too: a clear ignores the viewport.
    if (state->window) SDL_RenderSetViewport(state->renderer, &state->drawn);
    state->ApplyClip();
    if (state->surface && !state->window) {
        // A clear fills the whole surface, whatever the clip.
        SDL_RenderFlush(state->renderer);
        state->FillArea({0, 0, state->surface->w, state->surface->h}, clear);
        return;
    }
    SDL_SetRenderDrawColor(state->renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(state->renderer);
}

void SdlRenderer::FillPolygon(std::span<const math::Vec2> points, Color color)
{
    if (points.size() < 3 || color.a == 0 || state->ClippedAway()) return;
    if (points.size() == 4 && points[0].x == points[3].x && points[1].x == points[2].x && points[0].y == points[1].y
        && points[2].y == points[3].y) {
        // An unrotated box: the renderer's own fill is much quicker than triangles.
        math::Rect box = Quad{{points[0], points[1], points[2], points[3]}}.Bounds();
        if (state->FillBox(box, color)) return;
        SDL_FRect rect{box.x, box.y, box.width, box.height};
        state->SetFillColor(color);
        SDL_RenderFillRectF(state->renderer, &rect);
        return;
    }
    state->SetFillColor(color);
    state->vertices.clear();
    state->indices.clear();
    for (math::Vec2 p : points) state->vertices.push_back(Vertex(p, color));
    for (int i = 1; i + 1 < int(points.size()); ++i) {
        state->indices.insert(state->indices.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(state->renderer, nullptr, state->vertices.data(), int(state->vertices.size()),
        state->indices.data(), int(state->indices.size()));
}

void SdlRenderer::DrawImage(const Image& image, const Quad& where, Color tint)
{
    if (image.Empty() || tint.a == 0 || state->ClippedAway()) return;
    if (state->BlendImage(image, where, tint)) return;
    CachedTexture& cached = state->images[&image];
    if (!cached.texture || cached.revision != image.Revision()) {
        if (cached.texture) cached.Release();
        cached.texture = state->Upload(image);
        cached.revision = image.Revision();
        cached.opaque = State::Opaque(image);
        if (!cached.texture) return;
    }
    cached.lastFrame = state->frame;
    const math::Vec2* q = where.corners;
    if (q[0].x == q[3].x && q[0].y == q[1].y) {
        // Unrotated: a plain copy is quicker, and exact for tiny textures.
        math::Rect box = where.Bounds();
        SDL_FRect dst{box.x, box.y, box.width, box.height};
        int flip = (q[1].x < q[0].x ? SDL_FLIP_HORIZONTAL : 0) | (q[3].y > q[0].y ? SDL_FLIP_VERTICAL : 0);
        // Placed as the software renderer places it: each of x, y, width and height cut to whole pixels.
        const SDL_Rect whole{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
        SDL_Texture* source = cached.texture;
        if (flip == 0 && (whole.w != image.Width() || whole.h != image.Height())) {
            if (SDL_Texture* stretched = state->Stretched(cached, whole.w, whole.h)) source = stretched;
        }
        const bool plain = cached.opaque && tint == WHITE;
        if (plain) SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(source, tint.a);
        // The same call either way, so the same blending path.
        const SDL_FRect at = source == cached.texture
            ? dst
            : SDL_FRect{float(whole.x), float(whole.y), float(whole.w), float(whole.h)};
        SDL_RenderCopyExF(state->renderer, source, nullptr, &at, 0.0, nullptr, SDL_RendererFlip(flip));
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        if (plain) SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        return;
    }
    // Image rows run from the top, the quad's v from the bottom.
    SDL_Vertex v[4] = {Vertex(where.corners[0], tint, 0, 1), Vertex(where.corners[1], tint, 1, 1),
        Vertex(where.corners[2], tint, 1, 0), Vertex(where.corners[3], tint, 0, 0)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(state->renderer, cached.texture, v, 4, indices, 6);
}

void SdlRenderer::DrawText(std::string_view utf8, FontSpec font, math::Vec2 topLeft, Color color)
{
    if (utf8.empty() || color.a == 0 || state->ClippedAway()) return;
    auto key = std::make_tuple(std::string(utf8), font.pixelSize, font.bold);
    CachedTexture& cached = state->texts[key];
    if (!cached.texture) {
        Image rendered = Fonts::Shared().Render(utf8, font);
        if (rendered.Empty()) return;
        cached.texture = state->Upload(rendered);
        cached.width = rendered.Width();
        cached.height = rendered.Height();
        if (!cached.texture) return;
    }
    cached.lastFrame = state->frame;
    SDL_SetTextureColorMod(cached.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(cached.texture, color.a);
    SDL_FRect dst{std::round(topLeft.x), std::round(topLeft.y), float(cached.width), float(cached.height)};
    SDL_RenderCopyF(state->renderer, cached.texture, nullptr, &dst);
}

void SdlRenderer::PushClip(const math::Rect& pixels)
{
    state->clips.push_back(state->clips.empty() ? pixels : state->clips.back().Intersect(pixels));
    state->ApplyClip();
}

void SdlRenderer::PopClip()
{
    if (state->clips.empty()) return;
    state->clips.pop_back();
    state->ApplyClip();
}

void SdlRenderer::EndFrame()
{
    if (state->window) SDL_RenderPresent(state->renderer);
    state->Evict(state->images);
    state->Evict(state->texts);
}

Image SdlRenderer::Capture()
{
    // The frame drawn, whatever size the window has taken since.
    const SDL_Rect& frame = state->drawn;
    Image image(frame.w, frame.h);
    if (frame.w <= 0 || frame.h <= 0) return image;
    SDL_RenderFlush(state->renderer);
    SDL_RenderReadPixels(state->renderer, &frame, SDL_PIXELFORMAT_RGBA32, image.MutableData(), frame.w * 4);
    return image;
}

} // namespace platform::render
