/*
 * Makes picture files and tar archives in memory as test input. The PNG goes through a temporary
 * file, because the image writer takes a path, while the JPEG is compressed straight into memory.
 * The frame-hiding JPEG is cut from a small real one. The archive grows entry by entry and gets
 * its end mark only when its bytes are asked for.
 */
#include "support/TestPictures.h"

#include "platform/render/Image.h"
#include "platform/storage/ReadWholeFile.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>

namespace testsupport {

std::string PngBytes(int width, int height, platform::render::Color color)
{
    static std::atomic<int> counter{0};
    // Process id and counter keep names apart between parallel processes and between calls in one
    // process.
    const auto path = std::filesystem::temp_directory_path()
        / ("test-picture-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".png");
    if (!platform::render::Image(width, height, color).SavePng(path.string())) {
        throw std::runtime_error("cannot encode a test picture");
    }
    auto bytes = platform::storage::ReadWholeFile(path);
    // Removed before the read is checked, so a failed read leaves no file behind.
    std::filesystem::remove(path);
    if (!bytes) throw std::runtime_error("cannot read a test picture back");
    return std::move(bytes).Value();
}

std::string JpegBytes(int width, int height, platform::render::Color color)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, the library allocates it; the caller owns the result and must free it
    // after copying.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[std::size_t(x) * 3] = color.r;
        row[std::size_t(x) * 3 + 1] = color.g;
        row[std::size_t(x) * 3 + 2] = color.b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

std::string JpegHidingItsFrame(int width, int height, char lengthless)
{
    const std::string small = JpegBytes(8, 8, platform::render::Color{40, 80, 120, 255});
    // The segments from after the start-of-image marker up to the scan header, and what follows.
    std::string segments;
    std::string frame;
    std::size_t at = 2;
    while (true) {
        if (at + 4 > small.size() || static_cast<unsigned char>(small[at]) != 0xFF) {
            throw std::runtime_error("unexpected JPEG layout");
        }
        const auto marker = static_cast<unsigned char>(small[at + 1]);
        const std::size_t length
            = (std::size_t(static_cast<unsigned char>(small[at + 2])) << 8) | static_cast<unsigned char>(small[at + 3]);
        std::string segment = small.substr(at, 2 + length);
        at += 2 + length;
        // 0xC0 starts the baseline frame header. An untouched 8 x 8 copy is kept for the size
        // check, and the one left in place gets the wanted size, high byte first: a width of 300
        // becomes 0x01 0x2C.
        if (marker == 0xC0) {
            frame = segment;
            segment[5] = char(height >> 8);
            segment[6] = char(height & 0xFF);
            segment[7] = char(width >> 8);
            segment[8] = char(width & 0xFF);
        }
        segments += segment;
        if (marker == 0xDA) break;
    }
    // The stray "length" must not be a marker byte itself; a fill byte before a marker fixes that.
    if (((segments.size() + 2) & 0xFF) == 0xFF) segments.insert(0, 1, '\xFF');
    // A length counts its own two bytes, so a check that jumps by this value lands right behind
    // the segments, on the 8 x 8 frame. With 253 bytes of segments it would be 0x00FF; the fill
    // byte makes it 0x0100.
    const std::size_t stray = segments.size() + 2;
    std::string bytes("\xFF\xD8\xFF", 3);
    bytes += lengthless;
    bytes += char(stray >> 8);
    bytes += char(stray & 0xFF);
    bytes += segments;
    bytes += frame;
    bytes += small.substr(at);
    return bytes;
}

TarBuilder& TarBuilder::Add(std::string_view name, std::string_view bytes, char type, std::string_view link)
{
    char header[512] = {};
    auto put = [&header](std::size_t at, std::size_t width, std::string_view text) {
        if (!text.empty()) std::memcpy(header + at, text.data(), std::min(width, text.size()));
    };
    auto octal = [&header](std::size_t at, std::size_t width, unsigned long long value) {
        std::snprintf(header + at, width, "%0*llo", static_cast<int>(width - 1), value);
    };
    put(0, 100, name);
    octal(100, 8, 0644);
    octal(108, 8, 0);
    octal(116, 8, 0);
    // Other types carry no content, so their size is 0 and `bytes` is ignored.
    octal(124, 12, type == '0' ? bytes.size() : 0);
    octal(136, 12, 0);
    header[156] = type;
    put(157, 100, link);
    put(257, 6, std::string_view("ustar\0", 6));
    put(263, 2, "00");
    // The checksum is taken with its own field full of spaces, then stored as six digits, a null
    // and a space.
    std::memset(header + 148, ' ', 8);
    unsigned sum = 0;
    for (const char c : header) sum += static_cast<unsigned char>(c);
    std::snprintf(header + 148, 8, "%06o", sum);
    header[155] = ' ';
    archive.append(header, sizeof header);
    if (type == '0') {
        archive.append(bytes);
        // Content fills whole blocks of 512: 700 bytes get 324 zeros, and 512 get none thanks to
        // the outer remainder.
        archive.append((512 - bytes.size() % 512) % 512, '\0');
    }
    return *this;
}

std::string TarBuilder::Bytes() const
{
    // Two zero blocks end a tar archive; they go on a copy, so entries can still be added
    // afterwards.
    return archive + std::string(1024, '\0');
}

} // namespace testsupport
