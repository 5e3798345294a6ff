#include "platform/render/DecodePicture.h"

#include "platform/render/ImageBlur.h"
#include "platform/render/ImageLibrary.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <SDL.h>
#include <jpeglib.h>

namespace platform::render {

namespace {

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

bool IsPng(std::string_view bytes)
{
    static constexpr std::string_view SIGNATURE("\x89PNG\r\n\x1a\n", 8);
    return bytes.starts_with(SIGNATURE);
}

bool IsJpeg(std::string_view bytes)
{
    return bytes.size() >= 3 && bytes.starts_with("\xFF\xD8\xFF");
}

// The decoder insists on a first chunk "IHDR" of 13 bytes and takes its size from there.
std::optional<PictureSize> PngSize(std::string_view bytes)
{
    if (bytes.size() < 24 || BigEndian(bytes, 8, 4) != 13 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t width = BigEndian(bytes, 16, 4);
    const std::uint32_t height = BigEndian(bytes, 20, 4);
    if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return PictureSize{int(width), int(height)};
}

struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

void Quiet(j_common_ptr)
{}

// The JPEG library's own walk to the first scan, the one the decoder makes before it
// decompresses: markers without a length, stray bytes and a second frame header are treated as
// it treats them, so no marker layout shows one size here and decodes another. Only C state
// lives between setjmp and longjmp.
bool JpegHeaderSize(const unsigned char* data, unsigned long size, JDIMENSION* width, JDIMENSION* height)
{
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = JumpOut;
    failure.manager.output_message = Quiet;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    *width = info.image_width;
    *height = info.image_height;
    jpeg_destroy_decompress(&info);
    return true;
}

std::optional<PictureSize> JpegSize(std::string_view bytes)
{
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    if (!JpegHeaderSize(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
            &width, &height)) {
        return std::nullopt;
    }
    if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return PictureSize{int(width), int(height)};
}

// SDL keeps its error text per thread and frees it only for threads it started itself; our workers
// free theirs when they end.
struct SdlThreadStateRelease {
    ~SdlThreadStateRelease() { SDL_TLSCleanup(); }
};

} // namespace

platform::Result<PictureHeader> ReadPictureHeader(std::string_view bytes)
{
    using Outcome = platform::Result<PictureHeader>;
    std::optional<PictureSize> size;
    PictureFormat format = PictureFormat::PNG;
    if (IsPng(bytes)) {
        size = PngSize(bytes);
    } else if (IsJpeg(bytes)) {
        format = PictureFormat::JPEG;
        size = JpegSize(bytes);
    } else {
        return Outcome::Fail("not a PNG or JPEG picture", NOT_A_PICTURE);
    }
    if (!size || !size->Known()) return Outcome::Fail("the picture's header cannot be read");
    return PictureHeader{format, *size};
}

platform::Result<Image> DecodePicture(std::string_view bytes, PictureLimits limits)
{
    if (bytes.size() > limits.maxBytes) {
        return platform::Result<Image>::Fail("picture of " + std::to_string(bytes.size()) + " bytes is too large");
    }
    const auto header = ReadPictureHeader(bytes);
    if (!header) return header.GetError();
    const PictureSize size = header->size;
    if (size.width > limits.maxSide || size.height > limits.maxSide || size.Pixels() > limits.maxPixels) {
        return platform::Result<Image>::Fail("picture of " + std::to_string(size.width) + "x"
            + std::to_string(size.height) + " pixels is out of bounds");
    }
    // Decoders start their libraries on first use; done once here, workers do not race on it.
    const ImageLibrary* const codecs = ImageLibrary::Get();
    if (!codecs) return platform::Result<Image>::Fail(std::string("cannot decode picture: ") + SDL_GetError());
    static std::once_flag started;
    std::call_once(started, [codecs] { codecs->Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    thread_local const SdlThreadStateRelease releaseAtThreadEnd;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return platform::Result<Image>::Fail(std::string("cannot read picture: ") + SDL_GetError());
    // The format's own decoder only: the generic loader tries every format SDL_image knows on the
    // bytes (a JPEG holding "<svg" went to the SVG reader, which leaks on broken input).
    SDL_Surface* loaded
        = header->format == PictureFormat::PNG ? codecs->LoadPNG_RW(source) : codecs->LoadJPG_RW(source);
    SDL_RWclose(source);
    if (!loaded) return platform::Result<Image>::Fail(std::string("cannot decode picture: ") + SDL_GetError());
    if (loaded->w != size.width || loaded->h != size.height) {
        SDL_FreeSurface(loaded);
        return platform::Result<Image>::Fail("decoded picture is not the size its header announced");
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return platform::Result<Image>::Fail(std::string("cannot convert picture: ") + SDL_GetError());
    Image image = Image::FromRows(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_FreeSurface(rgba);
    const PictureSize reduced = size.ReducedToCover(limits.shown);
    // Averaged down without a blur pass.
    if (reduced != size) return BlurDownscaled(image, reduced.width, reduced.height, 0, 0);
    return image;
}

} // namespace platform::render
