/*
 * Renders the theme's pictures and checks the pixels: first each picture on its own in a grid,
 * then the currency pictures inside a price on a button. Both tests install a warning sink on the
 * shared sprite registry before taking the screenshot, so a complaint made while drawing ends up
 * in a local list that must stay empty. Colours are then measured inside the box of a single node,
 * found by its path.
 */
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/text/TextLocalizator.h"
#include "platform/engine/Template.h"
#include "platform/gui/Ui.h"
#include "platform/render/SpriteRegistry.h"
#include "ui/buttons/LoadingButton.h"
#include "ui/buttons/LoadingButtonNode.h"
#include "ui/theme/Palette.h"
#include "ui/theme/ThemeSprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui = platform::gui::ui;
using platform::gui::Alignment;

namespace {

using ThemeSpritesTest = UiFixture;

// Each entry serves as both sprite name and node name, so the same string draws the picture and
// later finds it in the screenshot.
const std::vector<const char*> NAMES{ThemeSprites::HARD_COIN, ThemeSprites::SOFT_COIN, ThemeSprites::INJURY,
    ThemeSprites::CONDITION, ThemeSprites::MORALE, ThemeSprites::SHOP_ICON, ThemeSprites::MARKET_ICON,
    ThemeSprites::HOME_ICON, ThemeSprites::SQUAD_ICON, ThemeSprites::CLUB_ICON, ThemeSprites::INBOX,
    ThemeSprites::ASSISTANT};

// Every picture of the theme large on the menu's colour, three to a row: a sheet a person can
// judge at a glance, and each cell a drawing of several colours rather than a square of one.
TEST_F(ThemeSpritesTest, EveryPictureIsADrawingOfItsOwn)
{
    ThemeSprites::RegisterMissing();
    platform::engine::Node sheet = ui::Panel("Sheet", ui::Stretch(), Palette::MENU);
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        // The integer remainder picks the column and the integer quotient the row; y is negative
        // because the cells run down from the upper left. Entry 7 is column 1, row 2, at x = 400
        // and y = -940.
        const float x = 60.0f + 340.0f * float(i % 3);
        const float y = -60.0f - 440.0f * float(i / 3);
        sheet.Child(ui::Picture(NAMES[i], ui::At(Alignment::UPPER_LEFT, 280, 280, x, y), NAMES[i]));
    }
    platform::engine::Instantiate(platform::engine::Template(ui::Screen("Theme", {sheet})));

    std::vector<std::string> warnings;
    platform::render::SpriteRegistry::Shared().SetWarningSink([&](const std::string& w) { warnings.push_back(w); });
    const auto shot = testsupport::ScreenShot::Take(driver, "theme_sprites.png");
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    for (const char* name : NAMES) {
        const std::string path = std::string("Theme/Sheet/") + name;
        EXPECT_TRUE(shot.Uncovered(path));
        EXPECT_GE(shot.Colours(path), 3) << name << " is a flat shape";
    }
}

// Prices are written with the currencies' inline pictures; each is drawn, none is a placeholder.
TEST_F(ThemeSpritesTest, APriceDrawsEveryCurrencyPicture)
{
    LoadEnglish();
    platform::engine::Instantiate(platform::engine::Template(ui::Screen("Shop",
        {ui::Panel("Ground", ui::Stretch(), Palette::MENU,
            {LoadingButtonNode("Buy", ui::Centered(1000, 140), "", Palette::ACCEPT, true)})})));
    driver.Part<TextLocalizator>("Shop/Ground/Buy/Content/Text").SetPrice(5, 1.0f, 1, 2, 3);
    // The button is built in its loading state, so that is ended and half a second is run before
    // the picture is taken.
    driver.Part<LoadingButton>("Shop/Ground/Buy").HideLoading();
    Advance(0.5);

    std::vector<std::string> warnings;
    platform::render::SpriteRegistry::Shared().SetWarningSink([&](const std::string& w) { warnings.push_back(w); });
    const auto shot = testsupport::ScreenShot::Take(driver);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    for (const auto currency :
        {Palette::HARD_COIN, Palette::SOFT_COIN, Palette::CONDITION, Palette::MORALE, Palette::INJURY}) {
        // Counting within the text node alone ties each colour to the price line, and a distance
        // of 20 keeps similar colours from counting.
        EXPECT_GT(shot.CountNear("Shop/Ground/Buy/Content/Text", currency, 20), 10);
    }
}

} // namespace
