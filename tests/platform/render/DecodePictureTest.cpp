/*
 * Decodes small PNG and JPEG files made in memory and checks pixels, refusals and reduction to a
 * shown size. The header is read first and its size held against the limits, so a tiny file that
 * claims a huge picture is refused before its pixels are unpacked. Most refusal cases are valid
 * files with a few bytes changed, and the error text shows which check stopped them.
 * ReadPictureHeader is also called alone, to see the size or error code it reports.
 */
#include "platform/render/DecodePicture.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

using platform::render::Color;
using platform::render::DecodePicture;
using platform::render::PictureSize;
using platform::render::ReadPictureHeader;

namespace {

// JPEG is lossy, so each colour channel may be off by up to 6; alpha must match exactly.
bool Near(Color a, Color b)
{
    auto close = [](int x, int y) { return std::abs(x - y) <= 6; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && a.a == b.a;
}

TEST(DecodePictureTest, PngAndJpegDecodeToTheirPixels)
{
    const std::string png = testsupport::PngBytes(3, 2, Color{10, 20, 30, 255});
    const auto fromPng = DecodePicture(png);
    ASSERT_TRUE(fromPng) << fromPng.GetError().message;
    EXPECT_EQ(fromPng->Width(), 3);
    EXPECT_EQ(fromPng->Height(), 2);
    // PNG is lossless, so the pixel is compared exactly.
    EXPECT_EQ(fromPng->At(1, 1), (Color{10, 20, 30, 255}));

    const std::string jpeg = testsupport::JpegBytes(24, 16, Color{200, 100, 50, 255});
    const auto header = ReadPictureHeader(jpeg);
    ASSERT_TRUE(header) << header.GetError().message;
    EXPECT_EQ(header->format, platform::render::PictureFormat::JPEG);
    EXPECT_EQ(header->size, (PictureSize{24, 16}));
    const auto fromJpeg = DecodePicture(jpeg);
    ASSERT_TRUE(fromJpeg) << fromJpeg.GetError().message;
    EXPECT_EQ(fromJpeg->Width(), 24);
    EXPECT_EQ(fromJpeg->Height(), 16);
    EXPECT_TRUE(Near(fromJpeg->At(5, 5), Color{200, 100, 50, 255}));
}

// The size checked is the one the JPEG decoder reads: a length-walking check saw 8 x 8 in these
// files while the decoder went on to decompress the 30 000 x 30 000 frame.
TEST(DecodePictureTest, AJpegFrameHiddenBehindAMarkerWithoutLengthIsSeenAndRefused)
{
    // In the JPEG format these markers, two restart markers and TEM, stand alone with no length
    // field after them. Reading the next two bytes as a length would skip to the wrong place.
    for (const char lengthless : {'\xD0', '\xD7', '\x01'}) {
        const std::string bomb = testsupport::JpegHidingItsFrame(30000, 30000, lengthless);
        // Under a kilobyte of file stands for 900 million pixels, so the file size alone gives no
        // warning.
        EXPECT_LT(bomb.size(), 1024u);
        const auto header = ReadPictureHeader(bomb);
        ASSERT_TRUE(header) << header.GetError().message;
        EXPECT_EQ(header->size, (PictureSize{30000, 30000}));
        const auto decoded = DecodePicture(bomb);
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.GetError().message, "picture of 30000x30000 pixels is out of bounds");
    }
}

TEST(DecodePictureTest, PicturesOverTheLimitsOrBrokenAreRefused)
{
    const std::string png = testsupport::PngBytes(3, 2, Color{10, 20, 30, 255});
    // Overwrites the size in the PNG header: 8 bytes of signature, 4 of chunk length and 4 of
    // chunk type put the width at byte 16 and the height at 20. Both are big-endian, hence the
    // shifts by 24, 16, 8 and 0. The checksum is left as it was.
    auto withPngSize = [&png](std::uint32_t width, std::uint32_t height) {
        std::string bytes = png;
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = char(width >> (24 - 8 * i));
            bytes[20 + i] = char(height >> (24 - 8 * i));
        }
        return bytes;
    };
    const std::string jpeg = testsupport::JpegBytes(8, 8, Color{1, 2, 3, 255});
    // A second frame header ahead of the real one: the decoder refuses it, so must the check.
    std::string twoFrames = jpeg;
    // FF C0 opens a baseline frame header.
    const std::size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // The whole segment: 2 bytes of marker and 17 of length, precision, size and three components.
    // Height is at bytes 5 and 6, width at 7 and 8; 0x7530 is 30000 for both.
    std::string big = jpeg.substr(frame, 19);
    big[5] = big[7] = char(0x75);
    big[6] = big[8] = char(0x30);
    twoFrames.insert(frame, big);
    struct Case {
        const char* what;
        std::string bytes;
        // Text that must occur somewhere in the error message.
        const char* reason;
    };
    // Half a PNG still has its header intact, so it passes the size check and fails only in
    // decoding. 2049 x 2048 is 4 196 352 pixels, 2048 more than a square of 2048.
    const Case cases[] = {
        {"empty", "", "not a PNG or JPEG"},
        {"text named like a picture", "not a picture", "not a PNG or JPEG"},
        {"truncated", png.substr(0, png.size() / 2), "cannot decode"},
        {"huge header", withPngSize(0x7f000000, 2), "out of bounds"},
        {"over the pixel budget within the side limit", withPngSize(2049, 2048), "2049x2048 pixels is out of bounds"},
        {"bare JPEG marker", std::string("\xFF\xD8\xFF\xD9", 4), "header cannot be read"},
        {"two JPEG frame headers", twoFrames, "header cannot be read"},
        // A JPEG header over other bytes: only the JPEG decoder may read it, not whichever reader
        // recognises the rest (the SVG one leaked on this, which the sanitizer build reports).
        {"JPEG header holding an SVG tag",
            std::string("\xFF\xD8\xFF\xC0\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01", 17)
                + std::string(11, '\xFF') + "\xD8<svg" + std::string(6, '\xFF'),
            ""},
    };
    for (const auto& c : cases) {
        const auto decoded = DecodePicture(c.bytes);
        ASSERT_FALSE(decoded) << c.what;
        EXPECT_NE(decoded.GetError().message.find(c.reason), std::string::npos)
            << c.what << ": " << decoded.GetError().message;
    }
    // The code separates text that is no picture at all from a PNG whose header is cut short: 20
    // bytes end before the height.
    EXPECT_EQ(ReadPictureHeader("not a picture").GetError().code, platform::render::NOT_A_PICTURE);
    EXPECT_NE(ReadPictureHeader(png.substr(0, 20)).GetError().code, platform::render::NOT_A_PICTURE);
    // Each limit is set one below what the file needs: one byte less than its size, and 5 pixels
    // for 3 x 2 = 6.
    EXPECT_FALSE(DecodePicture(png, {.maxBytes = png.size() - 1}));
    EXPECT_FALSE(DecodePicture(png, {.maxPixels = 5}));
}

TEST(DecodePictureTest, APictureIsReducedToCoverTheSizeShownAndNoFurther)
{
    struct Case {
        PictureSize shown;
        PictureSize expected;
    };
    // The larger of the two ratios decides, so that both sides still cover what is shown. For 100
    // x 100 that is 100 / 200, giving 200 x 100; for 100 x 10 it is 100 / 400, giving 100 x 50. A
    // picture is not enlarged, and a shown size of 0 x 0 keeps it whole.
    const Case cases[] = {
        {{100, 100}, {200, 100}},
        {{100, 10}, {100, 50}},
        {{1000, 1000}, {400, 200}},
        {{400, 200}, {400, 200}},
        {{0, 0}, {400, 200}},
        {{1, 1}, {2, 1}},
    };
    for (const std::string& bytes : {testsupport::PngBytes(400, 200, Color{0, 0, 255, 255}),
             testsupport::JpegBytes(400, 200, Color{0, 0, 255, 255})}) {
        for (const auto& c : cases) {
            EXPECT_EQ(PictureSize(400, 200).ReducedToCover(c.shown), c.expected);
            const auto decoded = DecodePicture(bytes, {.shown = c.shown});
            ASSERT_TRUE(decoded) << decoded.GetError().message;
            EXPECT_EQ((PictureSize{decoded->Width(), decoded->Height()}), c.expected)
                << c.shown.width << "x" << c.shown.height;
            EXPECT_TRUE(Near(decoded->At(0, 0), Color{0, 0, 255, 255}));
        }
    }
}

} // namespace
