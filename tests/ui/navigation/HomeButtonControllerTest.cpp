/*
 * Taps one home button twice, first locked and then unlocked, and checks what each tap leads to.
 * The button sits on a screen of its own beside a toast, and the test listens on the event system
 * for the sub-menu the button asks for. The event system subscription and the locked text are set
 * up before the screens are built.
 */
#include "support/UiFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "ui/navigation/HomeButtonController.h"
#include "ui/toast/ToastController.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace {

namespace ui = platform::gui::ui;
using testing::ElementsAre;

// Puts the lock under the test's control through the virtual IsButtonUnlocked; it starts locked.
class LockableButton : public HomeButtonController {
public:
    bool unlocked = false;
    bool IsButtonUnlocked() override { return unlocked; }
};

class HomeButtonControllerTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Keep(Core::events->Subscribe(EventSystems::Callback<&HomeButtonControllerTest::OnEnter>(this)));
        Core::localizationManager = std::make_shared<LocalizationManager>();
        Core::localizationManager->LoadStrings(R"({"calendar_locked": "No matches yet"})");
        toast = platform::engine::Instantiate(
            platform::engine::Template(ui::Screen("Toast", {ui::Text("Message", ui::Stretch(), "", 30)})
                                           .Add<platform::gui::CanvasGroup>()
                                           .Add<ToastController>()));
        platform::engine::Instantiate(platform::engine::Template(ui::Screen("Home",
            {ui::ButtonNode("Calendar", ui::Centered(300, 120), "Calendar").Add<LockableButton>([](LockableButton& b) {
                b.subMenuToOpen = SubMenuType::CALENDAR;
                // The key loaded into the localization manager above, so the toast should read "No
                // matches yet" and not the key.
                b.blockedToastLocalizationKey.key = "calendar_locked";
            })})));
        button = &driver.Part<LockableButton>("Home/Calendar");
    }

    void OnEnter(const EventSystems::SubMenuEnter& e) { entered.push_back(e.SubMenu); }

    platform::engine::Ref<platform::engine::GameObject> toast;
    // Points into the Home screen's object and does not own it.
    LockableButton* button = nullptr;
    std::vector<SubMenuType> entered;
};

TEST_F(HomeButtonControllerTest, ALockedButtonSaysWhyAndAnUnlockedOneOpensItsMenu)
{
    driver.Tap("Home/Calendar");
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(ui::Part<platform::gui::Label>(*toast, "Message")->Text(), "No matches yet");

    button->unlocked = true;
    driver.Tap("Home/Calendar");
    // The list is not cleared between the taps, so a single entry also proves that the locked tap
    // sent nothing.
    EXPECT_THAT(entered, ElementsAre(SubMenuType::CALENDAR));
}

} // namespace
