/*
 * Paints small scenes into an in-memory renderer, captures the finished frame and compares chosen
 * pixels with colours worked out by hand or by a second blending sum. A test opens its renderer
 * through Offscreen, brackets the drawing with BeginFrame and EndFrame, and calls Capture after
 * that, so what is checked is the finished frame. Blends are compared with a tolerance of 2 where
 * half alpha may round either way, and exactly where the rounding itself is under test. One test
 * needs no frame: it checks that a window is refused on video drivers without a display.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/render/SdlRenderer.h"
#include "support/ScopedEnv.h"

namespace platform::render {
namespace {

// The three colours are opaque, so a pixel painted last with one of them must equal it exactly,
// with no tolerance.
constexpr Color RED{255, 0, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color GREY{40, 40, 40, 255};

// Returns null when opening fails, after recording the failure with its message. EXPECT cannot end
// the calling test, so callers follow up with ASSERT_TRUE before they use the pointer.
std::unique_ptr<SdlRenderer> Offscreen(int w, int h)
{
    auto renderer = SdlRenderer::OpenOffscreen(w, h);
    EXPECT_TRUE(renderer) << renderer.GetError().message;
    return renderer ? std::move(*renderer) : nullptr;
}

TEST(SdlRendererTest, OffscreenFrameHoldsShapesAtTheirPixels)
{
    auto renderer = Offscreen(100, 80);
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->HasWindow());
    renderer->BeginFrame(GREY);
    renderer->FillRect({10, 10, 30, 20}, RED);
    // Half-transparent blue over red blends.
    renderer->FillRect({20, 15, 10, 10}, BLUE.Faded(0.5f));
    // The clip covers columns 60 to 79 and the next box columns 50 to 99, so only 60 to 79 turn
    // blue. Column 55 lies left of the clip and column 85 right of it; both must stay grey.
    renderer->PushClip({60, 0, 20, 80});
    renderer->FillRect({50, 50, 50, 10}, BLUE);
    renderer->PopClip();
    renderer->EndFrame();

    Image frame = renderer->Capture();
    EXPECT_EQ(frame.At(0, 0), GREY);
    EXPECT_EQ(frame.At(12, 12), RED);
    // The pixel (25, 20) lies in both boxes. Half alpha is 127 or 128 of 255, so red keeps about
    // 128 and blue gains about 127; the tolerance of 2 absorbs that rounding.
    Color mixed = frame.At(25, 20);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 127, 2);
    EXPECT_EQ(frame.At(55, 55), GREY);
    EXPECT_EQ(frame.At(65, 55), BLUE);
    EXPECT_EQ(frame.At(85, 55), GREY);
}

// A translucent box blends every channel of every pixel under it as SDL's own sums do, rounded
// down, whether the box's row is a whole number of four-pixel steps or not.
TEST(SdlRendererTest, TranslucentBoxBlendsEachPixelExactly)
{
    constexpr int WIDTH = 64;
    auto renderer = Offscreen(WIDTH, 6);
    ASSERT_TRUE(renderer);
    // Gives every column its own colour, so a blend that reads a neighbouring pixel shows up. With
    // x at most 63 the largest values are 252, 255 and 189, so none wraps in eight bits.
    const auto under = [](int x) {
        return Color{std::uint8_t(x * 4), std::uint8_t(255 - x * 4), std::uint8_t(x * 3), 255};
    };
    // Widths 64, 7 and 37 cover a row that divides by four and two with a remainder of 3 and 1.
    // The second box also starts at a fraction, and the third has the smallest alpha that still
    // blends.
    const struct {
        math::Rect box;
        Color color;
    } cases[] = {
        {{0, 0, WIDTH, 6}, Color{200, 100, 50, 77}},
        {{3.7f, 1, 7, 3}, Color{10, 250, 128, 200}},
        {{5, 2, 37, 2}, Color{255, 255, 255, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.x);
        renderer->BeginFrame(GREY);
        // The opaque one-pixel columns cover the whole frame, so the grey of BeginFrame takes no
        // part in the expected sums.
        for (int x = 0; x < WIDTH; ++x) renderer->FillRect({float(x), 0, 1, 6}, under(x));
        renderer->FillRect(c.box, c.color);
        renderer->EndFrame();
        const Image frame = renderer->Capture();
        const unsigned keep = 255 - c.color.a;
        // The two products are divided separately, and each loses its fraction. For the first box
        // at v = 100 and add = 200, keep is 178: 17800 / 255 gives 69 and 15400 / 255 gives 60,
        // together 129. Adding before dividing would give 130 and fail the exact comparison.
        const auto mix = [&](unsigned v, unsigned add) { return std::uint8_t(keep * v / 255 + add * c.color.a / 255); };
        // Mismatches are counted and checked once per box, so a wrong blend gives one failure and
        // not one for each of 384 pixels.
        int wrong = 0;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // The left edge is cut to a whole pixel and the width is then added: 3.7 with
                // width 7 covers columns 3 to 9, not 4 to 10.
                const bool inside = x >= int(c.box.x) && x < int(c.box.x) + int(c.box.width) && y >= int(c.box.y)
                    && y < int(c.box.y) + int(c.box.height);
                const Color u = under(x);
                // Over an opaque pixel the alpha is keep plus the colour's alpha, which is 255
                // again, so the blended frame must stay opaque.
                const Color expected = inside ? Color{mix(u.r, c.color.r), mix(u.g, c.color.g), mix(u.b, c.color.b),
                                           std::uint8_t(keep + c.color.a)}
                                              : u;
                wrong += frame.At(x, y) == expected ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A picture drawn larger than it is: kept stretched while it is unchanged, yet each frame shows
// its present pixels, at its present size, inside the present clip.
TEST(SdlRendererTest, StretchedPictureFollowsItsPixelsSizeAndClip)
{
    auto renderer = Offscreen(100, 80);
    ASSERT_TRUE(renderer);
    Image picture(2, 2);
    picture.Set(0, 0, RED);
    picture.Set(1, 0, BLUE);
    picture.Set(0, 1, BLUE.Faded(0.5f));
    picture.Set(1, 1, RED);
    // The picture is captured by reference, so a pixel set between two calls is part of the next
    // drawing. The small blue box comes after PopClip and over the picture: it checks that the
    // clip has ended and that later drawing still lands on top.
    const auto draw = [&](math::Rect where, std::optional<math::Rect> clip) {
        renderer->BeginFrame(GREY);
        if (clip) renderer->PushClip(*clip);
        renderer->DrawImage(picture, Quad::FromRect(where), WHITE);
        if (clip) renderer->PopClip();
        renderer->FillRect({0, 0, 4, 4}, BLUE);
        renderer->EndFrame();
        return renderer->Capture();
    };
    // The second pass repeats the same drawing with an unchanged picture, so a stretched copy that
    // was kept must give the same pixels as the first drawing.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // Each picture pixel becomes a block of 20 by 20. The probes stay a pixel or more away
        // from the fractional outer edges and far from the seams between blocks, so edge rounding
        // does not decide them.
        const Image frame = draw({10.6f, 5.2f, 40, 40}, std::nullopt);
        EXPECT_EQ(frame.At(12, 7), RED);
        EXPECT_EQ(frame.At(48, 7), BLUE);
        EXPECT_EQ(frame.At(48, 43), RED);
        // Half-clear blue over grey 40 gives about 20 + 128 = 148 in blue, and about 20 in red
        // where only half of the grey is left.
        const Color mixed = frame.At(12, 43);
        EXPECT_NEAR(mixed.b, 148, 2);
        EXPECT_NEAR(mixed.r, 20, 2);
        EXPECT_EQ(frame.At(9, 7), GREY);
        EXPECT_EQ(frame.At(2, 2), BLUE);
    }
    // A pixel changes while the drawn size stays 40 by 40, so the size alone cannot tell that a
    // kept copy is out of date.
    picture.Set(0, 0, BLUE);
    EXPECT_EQ(draw({10, 5, 40, 40}, std::nullopt).At(12, 7), BLUE);
    // At 80 by 80 a picture pixel covers 40 by 40. Both (2, 78) and (30, 50) lie in the lower left
    // block and must be equal, while a copy kept at the former size would not reach (78, 78).
    const Image larger = draw({0, 0, 80, 80}, std::nullopt);
    EXPECT_EQ(larger.At(78, 78), RED);
    EXPECT_EQ(larger.At(2, 78), larger.At(30, 50));
    // Size and pixels are those of the drawing before; only the clip is new. Column 30 must match
    // the unclipped frame, and column 60 must be left grey.
    const Image clipped = draw({0, 0, 80, 80}, math::Rect{0, 0, 40, 80});
    EXPECT_EQ(clipped.At(30, 70), larger.At(30, 70));
    EXPECT_EQ(clipped.At(60, 70), GREY);
    EXPECT_EQ(clipped.At(2, 2), BLUE);
}

// A picture at its own size on whole pixels is blended in directly: tinted, inside the clip and
// the frame, with its present pixels.
TEST(SdlRendererTest, APictureAtItsOwnSizeBlendsTintedInsideClipAndFrame)
{
    auto renderer = Offscreen(100, 80);
    ASSERT_TRUE(renderer);
    // Pixels (2, 0) and (3, 1) are left unset and therefore clear. The rows read red, red, clear,
    // half blue and blue, blue, half red, clear, so a shift or a swapped row changes what the
    // probes find.
    Image picture(4, 2);
    picture.Set(0, 0, RED);
    picture.Set(1, 0, RED);
    picture.Set(3, 0, BLUE.Faded(0.5f));
    picture.Set(0, 1, BLUE);
    picture.Set(1, 1, BLUE);
    picture.Set(2, 1, RED.Faded(0.5f));
    const auto draw = [&](float x, float y, Color tint, std::optional<math::Rect> clip = std::nullopt) {
        renderer->BeginFrame(GREY);
        if (clip) renderer->PushClip(*clip);
        renderer->DrawImage(picture, Quad::FromRect({x, y, 4, 2}), tint);
        if (clip) renderer->PopClip();
        renderer->EndFrame();
        return renderer->Capture();
    };
    // Alpha is left out of the comparison, and a difference of 2 per colour channel is allowed for
    // the rounding of half alpha.
    const auto near = [](Color actual, Color expected) {
        return std::abs(actual.r - expected.r) <= 2 && std::abs(actual.g - expected.g) <= 2
            && std::abs(actual.b - expected.b) <= 2;
    };
    Image frame = draw(10, 10, WHITE);
    EXPECT_EQ(frame.At(10, 10), RED);
    EXPECT_EQ(frame.At(11, 11), BLUE);
    EXPECT_EQ(frame.At(12, 10), GREY) << "clear pixels leave the frame's";
    EXPECT_TRUE(near(frame.At(13, 10), Color{20, 20, 148, 255}));
    EXPECT_TRUE(near(frame.At(12, 11), Color{148, 20, 20, 255}));
    EXPECT_EQ(frame.At(14, 10), GREY);

    // The tint multiplies the channels: red (255, 0, 0) stays red and takes alpha 128, which over
    // grey 40 gives about (148, 20, 20). Blue passes the tint in the same way.
    frame = draw(10, 10, Color{255, 0, 255, 128});
    EXPECT_TRUE(near(frame.At(10, 10), Color{148, 20, 20, 255})) << "tinted and faded";
    EXPECT_TRUE(near(frame.At(11, 11), Color{20, 20, 148, 255}));

    // The clip ends after column 10, so it cuts through the picture: its first column is drawn and
    // its second is not.
    frame = draw(10, 10, WHITE, math::Rect{0, 0, 11, 80});
    EXPECT_EQ(frame.At(10, 10), RED);
    EXPECT_EQ(frame.At(11, 10), GREY);

    // With the corner at (-2, -1), picture pixel (2, 1), the half red one, falls on frame pixel
    // (0, 0). The picture ends at frame column 1, so (2, 0) stays grey.
    frame = draw(-2, -1, WHITE);
    EXPECT_TRUE(near(frame.At(0, 0), Color{148, 20, 20, 255})) << "the part inside the frame";
    EXPECT_EQ(frame.At(2, 0), GREY);

    // This pixel was clear in the earlier drawings at the same place and size, so red can appear
    // only if the picture is read anew.
    picture.Set(2, 0, RED);
    EXPECT_EQ(draw(10, 10, WHITE).At(12, 10), RED) << "changed pixels are drawn";
}

// SDL falls back to a driver that draws into memory when the display does not answer; a window
// there would be believed and never seen.
TEST(SdlRendererTest, AWindowOnADriverThatShowsNothingIsNoWindow)
{
    for (const char* driver : {"offscreen", "dummy"}) {
        // SDL takes its driver from this variable when its video part starts, so it has to be set
        // before OpenWindow is called.
        ScopedEnv chosen("SDL_VIDEODRIVER", driver);
        const auto window = SdlRenderer::OpenWindow("Pitchora", 540, 960);
        ASSERT_FALSE(window) << driver;
        // The message must name the driver in quotes, so a refusal for some other reason does not
        // pass.
        EXPECT_NE(window.GetError().message.find(std::string("\"") + driver + "\" video driver"), std::string::npos)
            << window.GetError().message;
    }
    // ShowsWindows judges a driver by its name alone, so the drivers with a display can be checked
    // on a machine that has none.
    const struct {
        const char* driver;
        bool shows;
    } cases[] = {{"x11", true}, {"wayland", true}, {"kmsdrm", true}, {"offscreen", false}, {"dummy", false},
        {"evdev", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(SdlRenderer::ShowsWindows(c.driver), c.shows) << c.driver;
}

TEST(SdlRendererTest, ScreenshotFileReadsBackWithTextAndImages)
{
    auto renderer = Offscreen(120, 60);
    ASSERT_TRUE(renderer);
    Image picture(2, 2, RED);
    picture.Set(1, 0, BLUE);
    renderer->BeginFrame(BLACK);
    // The four picture pixels become blocks of 20 by 20. The probes after loading sit inside three
    // of them, and a picture flipped or mirrored on the way to the file would put blue elsewhere.
    renderer->DrawImage(picture, Quad::FromRect({0, 0, 40, 40}), WHITE);
    renderer->DrawText("Hi", {30, true}, {60, 10}, WHITE);
    renderer->EndFrame();

    std::string path = (std::filesystem::temp_directory_path() / "club_renderer_test.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    // The file is read completely before it is removed. The width is then asserted first, because
    // the pixel reads below rely on the image having the frame's size.
    Image loaded = Image::LoadPng(path);
    std::remove(path.c_str());
    ASSERT_EQ(loaded.Width(), 120);
    EXPECT_EQ(loaded.At(5, 5), RED);
    EXPECT_EQ(loaded.At(35, 5), BLUE);
    EXPECT_EQ(loaded.At(5, 35), RED);
    // The picture ends at column 40 and the ground is black, so bright pixels from column 60 on
    // can come only from the text. A count above 50 proves that glyphs were drawn without fixing
    // their exact shape.
    int lit = 0;
    for (int y = 10; y < 50; ++y) {
        for (int x = 60; x < 120; ++x) lit += loaded.At(x, y).r > 200 ? 1 : 0;
    }
    EXPECT_GT(lit, 50) << "the text left no white pixels";
}

} // namespace
} // namespace platform::render
