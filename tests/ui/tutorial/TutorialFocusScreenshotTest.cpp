/*
 * Places a button on a plain screen, opens a tutorial step over it, focuses the button and checks
 * in a screenshot that only the framed part keeps its brightness. The strings and the step are
 * ready before the overlay opens, and time is advanced after opening and again after focusing so
 * that the picture shows a settled state. The checks then go from the hole to the dimmed surround,
 * the border and finally the guide with its message.
 */
#include "TutorialTestFixture.h"
#include "support/ScreenShot.h"

#include "ui/theme/Palette.h"
#include "ui/tutorial/TutorialTemplates.h"

#include <cstdlib>
#include <filesystem>

namespace ui = platform::gui::ui;
using platform::render::Color;

namespace {

// The same two constants paint the screen and serve as the reference in the checks, so any
// difference from them comes from the overlay.
constexpr Color SCREEN = Palette::HIGHLIGHT;
constexpr Color BUTTON = Palette::CANCEL;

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

    const auto shot = testsupport::ScreenShot::Take(driver, "tutorial_focus.png");
    const auto part = [](std::string_view path) { return testsupport::PartPath({TutorialTemplates::TUTORIAL, path}); };
    EXPECT_TRUE(shot.Uncovered("Home/Sign")) << "the framed button is not dimmed";
    // The share stays below 1 because the caption covers part of the button.
    EXPECT_GT(shot.ShareNear("Home/Sign", BUTTON, TOLERANCE), 0.8f);
    EXPECT_LT(shot.ShareNear("Home/Background", SCREEN, 10), 0.1f) << "the screen around the frame is dimmed";
    const auto around = shot.Box("Home/Background");
    // A single pixel near the left side, well away from the centred button, stands for the dimmed
    // area. Its blue must drop by more than 60 yet stay above 10, so the layer darkens the screen
    // without hiding it.
    const Color dimmed = shot.Picture().At(around.x0 + 40, around.y0 + 300);
    EXPECT_LT(dimmed.b, SCREEN.b - 60);
    EXPECT_GT(dimmed.b, 10) << "but still visible";
    for (const char* edge : {"Focus/Border/Top", "Focus/Border/Left", "Focus/Border/Right", "Focus/Border/Bottom"}) {
        // Each edge is measured separately, so one missing side cannot be made up for by the other
        // three.
        EXPECT_GT(shot.ShareNear(part(edge), Palette::FOCUS, 60), 0.8f) << edge;
    }
    const std::string bubble = part(testsupport::PartPath({TutorialTemplates::GUIDE, TutorialTemplates::BUBBLE}));
    EXPECT_GT(shot.ShareNear(bubble, Palette::PAPER, TOLERANCE), 0.8f) << "the speech bubble";
    EXPECT_GT(shot.CountNear(part(TutorialTemplates::MESSAGE), Palette::INK, 90), 100) << "its message is written";
    const std::string figure = part(testsupport::PartPath({TutorialTemplates::GUIDE, TutorialTemplates::FIGURE}));
    EXPECT_TRUE(shot.Uncovered(figure));
    EXPECT_GE(shot.Colours(figure), 3) << "the assistant is drawn, not a box";
}

} // namespace
