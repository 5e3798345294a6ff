/*
 * Tries out the screen driver and the screenshot helper on a small popup. SetUp() builds a window
 * with buttons and a field, lays a sticker over one of the buttons and gathers the names of
 * clicked buttons in one string. The tests then look parts up by path, tap, type and take a
 * picture, and expect a PartError that explains itself where a part is missing or covered.
 */
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Ui.h"
#include "ui/theme/Palette.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace ui = platform::gui::ui;
using platform::gui::Alignment;
using ::testing::HasSubstr;

namespace {

// A window with two buttons and a field; a panel drawn after it covers the right button.
class ScreenDriverTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Measured from the middle of the window, the sticker is 700 wide and moved 420 to the
        // right, so it runs from 70 to 770. That covers Later, at 100 to 400, and leaves Ok, at
        // -400 to -100, free.
        platform::engine::Instantiate(platform::engine::Template(ui::Screen("Popup",
            {
                ui::Panel("Window", ui::Centered(900, 900), Palette::PAPER,
                    {
                        ui::Box("Buttons", ui::BottomBand(200),
                            {
                                ui::ButtonNode("Ok", ui::At(Alignment::MIDDLE_LEFT, 300, 150, 50), "OK"),
                                ui::ButtonNode("Later", ui::At(Alignment::MIDDLE_RIGHT, 300, 150, -50), "Later"),
                                ui::ButtonNode("Hidden", ui::At(Alignment::MIDDLE_CENTER, 100, 100), "-").Inactive(),
                            }),
                        ui::InputNode("Name", ui::TopBand(100, 50), "Your name"),
                    }),
                ui::Panel("Sticker", ui::At(Alignment::MIDDLE_CENTER, 700, 300, 420, -300), Palette::BADGE),
            })));
        Frame();
        for (const char* name : {"Ok", "Later", "Hidden"}) {
            auto& button = driver.Part<platform::gui::Button>(std::string("Popup/Window/Buttons/") + name);
            // The name is copied into the listener, because the loop variable is gone by the time
            // a tap comes.
            button.onClick.AddListener(button, [this, name] { clicks += name; });
        }
    }

    // Names in the order of the clicks, with nothing between them. A second click on Ok would make
    // it "OkOk".
    std::string clicks;
};

TEST_F(ScreenDriverTest, AMissingPartIsReportedWithItsPathAndWhatIsThere)
{
    // Caught by hand rather than with EXPECT_THROW, since the message is what matters. FAIL()
    // handles the case where nothing is thrown.
    try {
        driver.Get("Popup/Window/Buttons/Okay");
        FAIL() << "found a part that is not there";
    } catch (const testsupport::PartError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"Popup/Window/Buttons/Okay\""));
        // The message follows the path as far as it exists and lists the children found there, the
        // inactive one included.
        EXPECT_THAT(error.what(), HasSubstr("\"Popup/Window/Buttons\" has children \"Ok\", \"Later\", \"Hidden\""));
    }
    try {
        driver.Get("Popop/Window");
        FAIL() << "found a root that is not there";
    } catch (const testsupport::PartError& error) {
        // When the first name is already wrong there is no parent to describe, so the message has
        // to name the root that does exist.
        EXPECT_THAT(error.what(), HasSubstr("\"Popup\""));
    }
}

// Taps reach a control only as a finger would: where it shows and nothing lies on top of it.
TEST_F(ScreenDriverTest, ATapPressesWhatIsShownAndRefusesWhatIsHiddenOrCovered)
{
    driver.Tap("Popup/Window/Buttons/Ok");
    EXPECT_EQ(clicks, "Ok");

    EXPECT_THROW(driver.Tap("Popup/Window/Buttons/Hidden"), testsupport::PartError);
    try {
        driver.Tap("Popup/Window/Buttons/Later");
        FAIL() << "tapped through the sticker";
    } catch (const testsupport::PartError& error) {
        EXPECT_THAT(error.what(), HasSubstr("covered by \"Popup/Sticker\""));
    }
    // Neither of the refused taps may have reached a listener on its way to the error.
    EXPECT_EQ(clicks, "Ok");

    // Unlike a hidden or covered part, a disabled control accepts the tap without an error; it
    // just does not click.
    driver.Part<platform::gui::Button>("Popup/Window/Buttons/Ok").SetInteractable(false);
    EXPECT_FALSE(driver.Interactable("Popup/Window/Buttons/Ok"));
    driver.Tap("Popup/Window/Buttons/Ok");
    EXPECT_EQ(clicks, "Ok") << "a control that takes no input ignores the tap";
}

TEST_F(ScreenDriverTest, TypingFocusesTheFieldAndReadingGivesItsText)
{
    driver.Type("Popup/Window/Name", "Zoë");
    // The last letter takes two bytes in UTF-8, so this has to remove a whole character. Removing
    // one byte would leave a broken letter after "Zo".
    driver.Backspace();
    driver.Submit();
    EXPECT_EQ(driver.Part<platform::gui::InputField>("Popup/Window/Name").Text(), "Zo");
    EXPECT_EQ(driver.Text("Popup/Window/Buttons/Later"), "Later");
    EXPECT_TRUE(driver.Visible("Popup/Window"));
    EXPECT_FALSE(driver.Visible("Popup/Window/Buttons/Hidden"));
    EXPECT_FLOAT_EQ(driver.Rect("Popup/Window").width, 900);
}

TEST_F(ScreenDriverTest, AScreenshotIsCheckedByTheParts)
{
    driver.Get("Popup/Window/Buttons/Hidden").SetActive(true);
    const auto shot = testsupport::ScreenShot::Take(driver);
    EXPECT_TRUE(shot.Uncovered("Popup/Window/Buttons/Ok"));
    // Uncovered() returns a result with a message, which has to name the part lying on top.
    EXPECT_THAT(std::string(shot.Uncovered("Popup/Window/Buttons/Later").message()), HasSubstr("Popup/Sticker"));
    EXPECT_FALSE(shot.Uncovered("Popup/Window")) << "its buttons are its own, the sticker is not";
    EXPECT_TRUE(shot.InsideScreen("Popup/Window"));
    EXPECT_FALSE(shot.InsideScreen("Popup/Sticker")) << "it reaches past the right edge";
    EXPECT_TRUE(shot.NotFlat("Popup/Window/Buttons/Ok")) << "a label on a button";
    EXPECT_FALSE(shot.NotFlat("Popup/Sticker"));
    // The sticker is a plain panel drawn last, so what shows of it is one colour almost
    // throughout, even though part of it is off the screen.
    EXPECT_GT(shot.ShareNear("Popup/Sticker", Palette::BADGE, 10), 0.99f);
}

} // namespace
