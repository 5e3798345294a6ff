/*
 * Keeps pixels tightly packed, four bytes each and row after row, so a pixel's offset follows from
 * the width alone. The sized constructor, Set and MutableData each take a fresh number from one
 * process-wide counter, by which a cache can tell that pixels changed. Saving lends the pixels to
 * an SDL surface, encodes them into a string and then hands that string to the file writer.
 * Loading runs the other way: decode, convert to RGBA, then copy through FromRows, which drops any
 * row padding.
 */
#include "platform/render/Image.h"

#include "platform/render/ImageLibrary.h"
#include "platform/storage/WriteFileAtomically.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <SDL.h>

namespace platform::render {

namespace {

// Counts from 1, which leaves 0 to default-constructed images. The counter is atomic so that
// images made on different threads do not get the same number.
std::uint64_t NextRevision()
{
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

// Neither side may be negative: the casts, there to keep the product from overflowing an int,
// would turn it into a huge size.
Image::Image(int width, int height, Color fill)
    : width(width), height(height), pixels(std::size_t(width) * std::size_t(height) * 4), revision(NextRevision())
{
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

Color Image::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return CLEAR;
    // With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color color)
{
    // A write outside the image keeps the old revision too, so it costs no new upload.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
    revision = NextRevision();
}

std::uint8_t* Image::MutableData()
{
    // The number changes when the pointer is handed out, not when bytes are written. Ask for the
    // pointer again before a later round of writes, or a cache that has already seen this revision
    // misses them.
    revision = NextRevision();
    return pixels.data();
}

platform::Result<> Image::SavePng(const std::string& path) const
{
    if (Empty()) return platform::Result<>::Fail("cannot write " + path + ": the image is empty");
    const ImageLibrary* const codecs = ImageLibrary::Get();
    if (!codecs) return platform::Result<>::Fail("cannot write " + path + ": " + SDL_GetError());
    // The surface borrows the pixels without copying them, so freeing it leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return platform::Result<>::Fail("cannot write " + path + ": " + SDL_GetError());
    // Encoded in memory and written here: SDL_image does not report a write that fell short.
    std::string encoded;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) {
        SDL_FreeSurface(surface);
        return platform::Result<>::Fail("cannot write " + path + ": " + SDL_GetError());
    }
    sink->hidden.unknown.data1 = &encoded;
    // SDL takes plain function pointers, so the lambda cannot capture the string and finds it
    // through the context. The result is in objects, not bytes, as SDL expects of a write.
    sink->write = [](SDL_RWops* context, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(context->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    sink->close = [](SDL_RWops* context) -> int {
        SDL_FreeRW(context);
        return 0;
    };
    // The final 1 has the encoder close the sink, and closing frees it; freeing it here as well
    // would be a double free.
    const bool encodedWhole = codecs->SavePNG_RW(surface, sink, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encodedWhole) return platform::Result<>::Fail("cannot encode " + path + ": " + SDL_GetError());

    // Written whole or not at all: a failed write leaves no cut picture behind, and the file is
    // replaced, never a device or folder of that name.
    std::error_code error;
    // Links are not followed, so a symbolic link is refused even when it leads to a regular file.
    // A path where nothing exists passes.
    const auto status = std::filesystem::symlink_status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return platform::Result<>::Fail("cannot write " + path + ": not a regular file", EEXIST);
    }
    return platform::storage::WriteFileAtomically(path, encoded, 0644);
}

Image Image::LoadPng(const std::string& path)
{
    const ImageLibrary* const codecs = ImageLibrary::Get();
    if (!codecs) return {};
    SDL_Surface* loaded = codecs->Load(path.c_str());
    if (!loaded) return {};
    // The conversion makes a new surface, so the decoded one can go at once. RGBA32 means the
    // bytes R, G, B, A in memory on either byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    Image image = FromRows(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_FreeSurface(rgba);
    return image;
}

Image Image::FromRows(const std::uint8_t* rows, int width, int height, int pitch)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // The source advances by `pitch`, the target by width * 4: at width 3 and pitch 16, 12
        // bytes are copied and 4 skipped per row.
        std::memcpy(image.pixels.data() + std::size_t(y) * std::size_t(width) * 4,
            rows + std::size_t(y) * std::size_t(pitch), std::size_t(width) * 4);
    }
    return image;
}

} // namespace platform::render
