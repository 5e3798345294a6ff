/*
 * Opens DejaVu Sans through SDL_ttf on demand, then measures or rasterises text with it. Measuring
 * and rendering get their font from State::Get, which keeps opened fonts by size and weight until
 * the Fonts object is destroyed. Without a usable font, the measurements fall back to estimates
 * from the pixel size and Render returns an empty image. The cache has no lock.
 */
#include "platform/render/Fonts.h"

#include <map>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/log/PlatformLog.h"

namespace platform::render {

namespace {

constexpr int MAX_PIXEL_SIZE = 512;

int ClampSize(int size)
{
    return size < 1 ? 1 : (size > MAX_PIXEL_SIZE ? MAX_PIXEL_SIZE : size);
}

} // namespace

struct Fonts::State {
    std::string directory;
    bool ttfReady = false;
    // Shared by all sizes and weights, so only the first failed open is logged.
    bool warned = false;
    std::map<std::pair<int, bool>, TTF_Font*> open;

    TTF_Font* Get(FontSpec spec)
    {
        if (!ttfReady) return nullptr;
        // Keyed by the clamped size, so requests for 512 and 600 pixels share one font.
        auto key = std::make_pair(ClampSize(spec.pixelSize), spec.bold);
        auto found = open.find(key);
        if (found != open.end()) return found->second;
        std::string path = directory + (spec.bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
        TTF_Font* font = TTF_OpenFont(path.c_str(), key.first);
        if (!font && !warned) {
            // Text then measures by an estimate and draws nothing; the rest of the screen still works.
            log::PlatformLog::Write(
                log::PlatformLog::Kind::WARNING, "[Fonts] Cannot open " + path + ": " + TTF_GetError());
            warned = true;
        }
        // A null is stored too, so a failed open is not retried for this key.
        open[key] = font;
        return font;
    }
};

Fonts::Fonts(std::string directory) : state(std::make_unique<State>())
{
    state->directory = std::move(directory);
    // TTF_Init runs only when the library is not already up.
    state->ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
}

Fonts::~Fonts()
{
    for (auto& entry : state->open) {
        // Failed opens are cached as null and have nothing to close.
        if (entry.second) TTF_CloseFont(entry.second);
    }
}

Fonts& Fonts::Shared()
{
    static Fonts fonts(CLUB_FONT_DIR);
    return fonts;
}

float Fonts::Width(std::string_view utf8, FontSpec spec)
{
    if (utf8.empty()) return 0.0f;
    TTF_Font* font = state->Get(spec);
    // Counts bytes, not characters: four ASCII letters at 16 pixels give 35.2, and a two-byte
    // character counts twice.
    if (!font) return float(utf8.size()) * float(ClampSize(spec.pixelSize)) * 0.55f;
    // SDL_ttf needs a terminated string, which a string_view may not be.
    std::string text(utf8);
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return float(w);
}

float Fonts::LineHeight(FontSpec spec)
{
    TTF_Font* font = state->Get(spec);
    return font ? float(TTF_FontLineSkip(font)) : float(ClampSize(spec.pixelSize)) * 1.2f;
}

float Fonts::Ascent(FontSpec spec)
{
    TTF_Font* font = state->Get(spec);
    return font ? float(TTF_FontAscent(font)) : float(ClampSize(spec.pixelSize));
}

Image Fonts::Render(std::string_view utf8, FontSpec spec)
{
    TTF_Font* font = state->Get(spec);
    if (!font || utf8.empty()) return {};
    std::string text(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return {};
    // Fixes the byte order to R, G, B, A whatever layout SDL_ttf rendered in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    // Rows may be padded, so the pitch is passed along with the width.
    Image image = Image::FromRows(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace platform::render
