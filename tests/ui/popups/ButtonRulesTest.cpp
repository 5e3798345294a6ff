#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "ui/popups/ButtonRules.h"

#include <gtest/gtest.h>

using platform::engine::GameObject;
using platform::engine::Instantiate;
using platform::engine::Node;
using platform::engine::Ref;
using platform::gui::Button;

namespace {

using ButtonRulesTest = UiFixture;

// The button belongs to another object and outlives the rules opener that listens on it.
TEST_F(ButtonRulesTest, AButtonOfAnotherObjectStopsOpeningRulesOnceTheOpenerIsGone)
{
    Ref<GameObject> shared = GameObject::Create("SharedButton");
    Ref<Button> button(shared->AddComponent<Button>());
    Ref<GameObject> opener = Instantiate(Node("Opener").Add<ButtonRules>([&](ButtonRules& rules) {
        rules.button = button;
        rules.rulesToOpen = RulesPopupController::RuleType::CUP;
    }));
    Frame();

    button->onClick.Invoke();
    Advance(1.0);
    EXPECT_EQ(CountRoots("RulesPopup"), 1);

    GameObject::Destroy(opener);
    Frame();
    button->onClick.Invoke();
    Advance(1.0);
    EXPECT_EQ(CountRoots("RulesPopup"), 1);
}

} // namespace
