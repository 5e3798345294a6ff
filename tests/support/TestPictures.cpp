#include "support/TestPictures.h"

#include "platform/render/Image.h"
#include "platform/storage/ReadWholeFile.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

std::string PngBytes(int width, int height, platform::render::Color color)
{
    static std::atomic<int> counter{0};
    const auto path = std::filesystem::temp_directory_path()
        / ("test-picture-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".png");
    if (!platform::render::Image(width, height, color).SavePng(path.string())) {
        throw std::runtime_error("cannot encode a test picture");
    }
    auto bytes = platform::storage::ReadWholeFile(path);
    std::filesystem::remove(path);
    if (!bytes) throw std::runtime_error("cannot read a test picture back");
    return std::move(bytes).Value();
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
    octal(124, 12, type == '0' ? bytes.size() : 0);
    octal(136, 12, 0);
    header[156] = type;
    put(157, 100, link);
    put(257, 6, std::string_view("ustar\0", 6));
    put(263, 2, "00");
    std::memset(header + 148, ' ', 8);
    unsigned sum = 0;
    for (const char c : header) sum += static_cast<unsigned char>(c);
    std::snprintf(header + 148, 8, "%06o", sum);
    header[155] = ' ';
    archive.append(header, sizeof header);
    if (type == '0') {
        archive.append(bytes);
        archive.append((512 - bytes.size() % 512) % 512, '\0');
    }
    return *this;
}

std::string TarBuilder::Bytes() const
{
    return archive + std::string(1024, '\0');
}

} // namespace testsupport
