#include "platform/render/SdlRenderer.h"

#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/render/Fonts.h"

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
};

SDL_Vertex Vertex(math::Vec2 p, Color c, float u = 0.0f, float v = 0.0f)
{
    return {SDL_FPoint{p.x, p.y}, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{u, v}};
}

} // namespace

struct SdlRenderer::State {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t frame = 0;
    std::vector<math::Rect> clips;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::unordered_map<const Image*, CachedTexture> images;
    std::map<std::tuple<std::string, int, bool>, CachedTexture> texts;

    ~State()
    {
        for (auto& entry : images) SDL_DestroyTexture(entry.second.texture);
        for (auto& entry : texts) SDL_DestroyTexture(entry.second.texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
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

    bool ClippedAway() const { return !clips.empty() && clips.back().Empty(); }

    void ApplyClip()
    {
        if (clips.empty()) {
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        const math::Rect& c = clips.back();
        int x0 = int(std::floor(c.x));
        int y0 = int(std::floor(c.y));
        int x1 = int(std::ceil(c.x + c.width));
        int y1 = int(std::ceil(c.y + c.height));
        SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderSetClipRect(renderer, &rect);
    }

    template <typename Map>
    void Evict(Map& map)
    {
        for (auto it = map.begin(); it != map.end();) {
            if (frame - it->second.lastFrame > CACHE_FRAMES) {
                SDL_DestroyTexture(it->second.texture);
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Opened::Fail(SDL_GetError());
    auto state = std::make_unique<State>();
    state->window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (state->window) {
        state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED);
        if (!state->renderer) state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!state->renderer) return Opened::Fail(SDL_GetError());
    SDL_GetRendererOutputSize(state->renderer, &state->width, &state->height);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::OpenOffscreen(int width, int height)
{
    // A surface and SDL's software renderer: no window, no video subsystem, no GL driver.
    auto state = std::make_unique<State>();
    state->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (state->surface) state->renderer = SDL_CreateSoftwareRenderer(state->surface);
    if (!state->renderer) return Result<std::unique_ptr<SdlRenderer>>::Fail(SDL_GetError());
    state->width = width;
    state->height = height;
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

math::Vec2 SdlRenderer::PixelSize() const
{
    // A window may be resized between frames.
    if (state->window) SDL_GetRendererOutputSize(state->renderer, &state->width, &state->height);
    return {float(state->width), float(state->height)};
}

void SdlRenderer::BeginFrame(Color clear)
{
    ++state->frame;
    state->clips.clear();
    state->ApplyClip();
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
        SDL_FRect rect{box.x, box.y, box.width, box.height};
        SDL_SetRenderDrawColor(state->renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(state->renderer, &rect);
        return;
    }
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
    CachedTexture& cached = state->images[&image];
    if (!cached.texture || cached.revision != image.Revision()) {
        if (cached.texture) SDL_DestroyTexture(cached.texture);
        cached.texture = state->Upload(image);
        cached.revision = image.Revision();
        if (!cached.texture) return;
    }
    cached.lastFrame = state->frame;
    const math::Vec2* q = where.corners;
    if (q[0].x == q[3].x && q[0].y == q[1].y) {
        // Unrotated: a plain copy is quicker, and exact for tiny textures.
        math::Rect box = where.Bounds();
        SDL_FRect dst{box.x, box.y, box.width, box.height};
        int flip = (q[1].x < q[0].x ? SDL_FLIP_HORIZONTAL : 0) | (q[3].y > q[0].y ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(cached.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(cached.texture, tint.a);
        SDL_RenderCopyExF(state->renderer, cached.texture, nullptr, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
        SDL_SetTextureColorMod(cached.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(cached.texture, 255);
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
    Image image(state->width, state->height);
    SDL_RenderFlush(state->renderer);
    SDL_RenderReadPixels(state->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.MutableData(), state->width * 4);
    return image;
}

} // namespace platform::render
