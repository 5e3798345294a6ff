#include "platform/render/DecodePicture.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

namespace platform::render {

namespace {

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

std::optional<Size> PngSize(std::string_view bytes)
{
    static constexpr std::string_view SIGNATURE("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || !bytes.starts_with(SIGNATURE) || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return Size{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

// The frame header's size; markers are walked by their lengths, entropy-coded data is never reached
// before the first frame header.
std::optional<Size> JpegSize(std::string_view bytes)
{
    if (bytes.size() < 4 || static_cast<std::uint8_t>(bytes[0]) != 0xFF
        || static_cast<std::uint8_t>(bytes[1]) != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            return Size{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

platform::Result<Image> DecodePicture(std::string_view bytes, PictureLimits limits)
{
    if (bytes.size() > limits.maxBytes) {
        return platform::Result<Image>::Fail("picture of " + std::to_string(bytes.size()) + " bytes is too large");
    }
    bool png = true;
    std::optional<Size> size = PngSize(bytes);
    if (!size) {
        png = false;
        size = JpegSize(bytes);
    }
    if (!size) return platform::Result<Image>::Fail("not a PNG or JPEG picture");
    const auto side = static_cast<std::uint32_t>(limits.maxSide);
    if (size->width == 0 || size->height == 0 || size->width > side || size->height > side) {
        return platform::Result<Image>::Fail("picture of " + std::to_string(size->width) + "x"
            + std::to_string(size->height) + " pixels is out of bounds");
    }
    // Decoders start their libraries on first use; done once here, workers do not race on it.
    static std::once_flag started;
    std::call_once(started, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return platform::Result<Image>::Fail(std::string("cannot read picture: ") + SDL_GetError());
    // The format's own decoder only: the generic loader tries every format SDL_image knows on the
    // bytes (a JPEG holding "<svg" went to the SVG reader, which leaks on broken input).
    SDL_Surface* loaded = png ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source);
    SDL_RWclose(source);
    if (!loaded) return platform::Result<Image>::Fail(std::string("cannot decode picture: ") + IMG_GetError());
    // The decoder reads its own header: what it made must still be what was checked.
    if (loaded->w <= 0 || loaded->h <= 0 || static_cast<std::uint32_t>(loaded->w) > side
        || static_cast<std::uint32_t>(loaded->h) > side) {
        SDL_FreeSurface(loaded);
        return platform::Result<Image>::Fail("decoded picture is out of bounds");
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return platform::Result<Image>::Fail(std::string("cannot convert picture: ") + SDL_GetError());
    Image image = Image::FromRows(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace platform::render
