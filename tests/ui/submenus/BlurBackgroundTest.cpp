/*
 * Paints a screen that is half red and half blue and examines the pixels of the blurred picture
 * that a backdrop shows of it. The backdrop asks for a capture during a frame, and DrawFrame then
 * paints off-screen and delivers the result, so the order is always Backdrop, Frame, DrawFrame.
 * Backdrops share one texture, whose size comes from the first capture.
 */
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScreenCapture.h"
#include "platform/gui/Ui.h"
#include "platform/gui/UiPainter.h"
#include "platform/render/Image.h"
#include "platform/render/SdlRenderer.h"
#include "ui/submenus/BlurBackground.h"

#include <gtest/gtest.h>

namespace {

using platform::engine::Node;
using platform::engine::Ref;
using platform::render::Color;
namespace ui = platform::gui::ui;

// The edge check relies on these channels: red has r 192 and b 32, blue has r 32 and b 192, so a
// mixture is visible in both.
constexpr Color RED = Color::Rgb(0xC02020);
constexpr Color BLUE = Color::Rgb(0x2040C0);
constexpr Color TINT = Color::Rgb(0x808080);

class BlurBackgroundTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Red on the left, blue on the right.
        platform::engine::Instantiate(platform::engine::Template(ui::Screen("Behind",
            {
                ui::Panel("Left", ui::Stretch(0, 0, 540, 0), RED),
                ui::Panel("Right", ui::Stretch(540, 0, 0, 0), BLUE),
            })));
    }

    Ref<BlurBackground> Backdrop()
    {
        Node node("Backdrop");
        node.Add<platform::gui::RectTransform>(platform::gui::RectSpec::Stretch());
        // The colour matters although the texture covers the image: the band at the top of the
        // picture is expected to take it over.
        node.Add<platform::gui::RawImage>([](platform::gui::RawImage& r) { r.color = TINT; });
        node.Add<BlurBackground>();
        auto object = platform::engine::Instantiate(platform::engine::Template(ui::Screen("Over", {node}, 10)));
        return ui::Part<BlurBackground>(*object, "Backdrop");
    }

    // Draws the frame off-screen and hands the picture to whoever waits for it.
    void DrawFrame(int width, int height)
    {
        auto opened = platform::render::SdlRenderer::OpenOffscreen(width, height);
        ASSERT_TRUE(opened) << opened.GetError().message;
        // Painting comes before delivery, because the waiting capture reads what the renderer has
        // drawn.
        platform::gui::UiPainter::Paint(**opened);
        platform::gui::ScreenCapture::Deliver(**opened);
        (*opened)->EndFrame();
    }
};

TEST_F(BlurBackgroundTest, ShowsABlurredCaptureWithTheTopBarBandCovered)
{
    auto backdrop = Backdrop();
    auto image = backdrop->GetComponent<platform::gui::RawImage>();
    Frame();
    EXPECT_FALSE(image->texture) << "nothing until a frame is drawn";
    EXPECT_TRUE(platform::gui::ScreenCapture::Pending());

    DrawFrame(1080, 1920);
    ASSERT_TRUE(image->texture);
    const auto& picture = *image->texture;
    // The second test's sizes show a factor of 4, so 1080 by 1920 becomes 270 by 480.
    EXPECT_EQ(picture.Width(), 1080 / BlurBackground::DOWNSCALE);
    EXPECT_EQ(picture.Height(), 1920 / BlurBackground::DOWNSCALE);
    const int y = picture.Height() / 2;
    const int mid = picture.Width() / 2;
    // Column 10 is far from the edge at column 135, so the blur averages only equal pixels and the
    // red stays exact.
    EXPECT_EQ(picture.At(10, y).r, RED.r) << "far from the edge, the colour stands";
    EXPECT_EQ(picture.At(picture.Width() - 10, y).b, BLUE.b);
    const Color edge = picture.At(mid, y);
    // A hard cut would leave r at 192 or 32. Over 52 in r and in b at once is possible only for a
    // mixture.
    EXPECT_GT(edge.r, BLUE.r + 20) << "the edge is soft, not a cut";
    EXPECT_GT(edge.b, RED.b + 20);
    // The top bar's band: 85 of 1920, in the picture's rows, the raw image's colour at 40 %.
    const int band = int(85.0f / 1920.0f * float(picture.Height()));
    // 85 / 1920 * 480 is 21.25, cut to 21 rows. Row 20 is the last one covered and row 21 the
    // first one clear; rows count from the top. The alpha of 102 is 40 % of 255.
    const Color top = picture.At(10, band - 1);
    EXPECT_EQ(top.r, TINT.r);
    EXPECT_EQ(top.a, 102);
    EXPECT_EQ(picture.At(10, band).a, 255);
    EXPECT_FALSE(platform::gui::ScreenCapture::Pending());
}

TEST_F(BlurBackgroundTest, TheFirstCaptureFixesTheSharedPicturesSize)
{
    auto first = Backdrop();
    Frame();
    DrawFrame(1080, 1920);
    auto shared = BlurBackground::SharedTexture();
    ASSERT_TRUE(shared);

    // The screen is smaller now; a second backdrop shares the first picture at its size.
    DrawFrame(540, 960);
    // Created after the screen has shrunk, so a picture made anew would be 540 / 4 = 135 wide.
    auto second = Backdrop();
    Frame();
    DrawFrame(540, 960);
    // Compares the texture itself, not its contents: both backdrops must show the same object.
    EXPECT_EQ(second->GetComponent<platform::gui::RawImage>()->texture, shared);
    EXPECT_EQ(shared->Width(), 270);
    EXPECT_EQ(shared->Height(), 480);
}

} // namespace
