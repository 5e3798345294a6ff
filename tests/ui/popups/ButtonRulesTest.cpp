/*
 * Checks that a button stops opening the rules popup once the object whose ButtonRules listened on
 * it is destroyed, while the button itself stays on its screen and is tapped again.
 */
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/Ui.h"
#include "ui/popups/ButtonRules.h"

#include <gtest/gtest.h>

using platform::engine::GameObject;
using platform::engine::Instantiate;
using platform::engine::Node;
using platform::engine::Ref;
using platform::gui::Button;
namespace ui = platform::gui::ui;

namespace {

using ButtonRulesTest = UiFixture;

// The button belongs to another object and outlives the rules opener that listens on it.
TEST_F(ButtonRulesTest, AButtonOfAnotherObjectStopsOpeningRulesOnceTheOpenerIsGone)
{
    Instantiate(ui::Screen("Screen", {ui::ButtonNode("SharedButton", ui::Centered(300, 100), "Rules")}));
    Ref<Button> button(driver.Part<Button>("Screen/SharedButton"));
    Ref<GameObject> opener = Instantiate(Node("Opener").Add<ButtonRules>([&](ButtonRules& rules) {
        rules.button = button;
        rules.rulesToOpen = RulesPopupController::RuleType::CUP;
    }));
    Frame();

    driver.Tap("Screen/SharedButton");
    Advance(1.0);
    // Shows that the listener was attached; without this the final count of zero would prove
    // nothing.
    EXPECT_EQ(CountRoots("RulesPopup"), 1);

    // The popup goes, so the button can be tapped again.
    PressBack();
    Advance(1.0);
    // A popup still open here would spoil the last count, so the test stops if one is left.
    ASSERT_EQ(CountRoots("RulesPopup"), 0);
    GameObject::Destroy(opener);
    Frame();
    driver.Tap("Screen/SharedButton");
    Advance(1.0);
    EXPECT_EQ(CountRoots("RulesPopup"), 0);
}

} // namespace
