#include "TutorialTestFixture.h"
#include "support/Screenshots.h"

#include "platform/render/SdlRenderer.h"

#include <cstdlib>
#include <filesystem>

namespace ui = platform::gui::ui;
using platform::render::Color;
using platform::render::Image;

namespace {

constexpr Color SCREEN = Color::Rgb(0x3A78C8);
constexpr Color BUTTON = Color::Rgb(0xB23A2E);

using testsupport::CountNear;
// Anti-aliased edges here need a little more room than the default.
constexpr int TOLERANCE = 40;

using TutorialFocusScreenshotTest = TutorialTestFixture;

TEST_F(TutorialFocusScreenshotTest, FramesAButtonInTheDimmedOverlay)
{
    auto screen = platform::engine::Instantiate(platform::engine::Template(ui::Screen("Home",
        {
            ui::Panel("Background", ui::Stretch(), SCREEN),
            ui::ButtonNode("Sign", ui::Centered(400, 160), "SIGN", BUTTON),
        })));
    Core::localizationManager = std::make_shared<LocalizationManager>();
    Core::localizationManager->LoadStrings(R"({"step": "Tap here to sign this sponsor."})");
    TutorialStep step;
    step.localizationKey = "step";
    step.showFocusGlow = true;
    step.figureAnchorMin = {0.02f, 0.08f};
    step.figureAnchorMax = {0.28f, 0.26f};
    step.bubbleAnchorMin = {0.30f, 0.08f};
    step.bubbleAnchorMax = {0.98f, 0.26f};
    Overlay({step});
    Advance(0.5);
    Core::tutorialManager->FocusObject(screen->Find("Sign"));
    Advance(1.0);

    auto drawn = testsupport::DrawScreen();
    ASSERT_TRUE(drawn) << drawn.GetError().message;
    platform::render::Image shot = std::move(*drawn);
    const auto path = testsupport::ScreenshotFolder() / "tutorial_focus.png";
    ASSERT_TRUE(shot.SavePng(path.string()));
    Image saved = Image::LoadPng(path.string());
    ASSERT_EQ(saved.Width(), 540);

    // The button: 400 x 160 reference units in the middle, half size on this screen, so
    // x 170 to 370 and y 440 to 520 from the top.
    EXPECT_GT(CountNear(saved, 175, 445, 200, 515, BUTTON, TOLERANCE), 1500) << "the framed button is not dimmed";
    const Color dimmed = saved.At(40, 300);
    EXPECT_LT(dimmed.b, SCREEN.b - 60) << "the screen around the frame is dimmed";
    EXPECT_GT(dimmed.b, 10) << "but still visible";
    const Color frame = Color::Rgb(0xFFD54F);
    EXPECT_GT(CountNear(saved, 170, 436, 370, 440, frame, 60), 500) << "the frame's top edge";
    EXPECT_GT(CountNear(saved, 166, 440, 170, 520, frame, 60), 200) << "the frame's left edge";
    EXPECT_GT(CountNear(saved, 170, 720, 520, 870, Color::Rgb(0xF4F1E8), TOLERANCE), 20000) << "the speech bubble";
    EXPECT_GT(CountNear(saved, 180, 770, 510, 820, Color::Rgb(0x1E2A36), 90), 100) << "its message is written";
}

} // namespace
