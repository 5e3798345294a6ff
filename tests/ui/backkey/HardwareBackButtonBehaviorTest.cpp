/*
 * Tests which item the hardware back key closes, what happens when the stack is empty, and when
 * the key is ignored. Small recording items stand in for popups: dismissing one adds its letter to
 * a string, so both the order of dismissals and the content of the stack can be compared as text.
 * A table drives the four stack operations; the tests after it use real popups for the exit prompt
 * and for a destroyed item. A second fixture adds the tutorial and connectivity managers, whose
 * state can block the key.
 */
#include "../tutorial/TutorialTestFixture.h"
#include "support/LogAssertions.h"
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "server/connectivity/ConnectivityManager.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/backkey/IDismissable.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using platform::engine::Ref;

// The extra tenth of a second puts the clock clearly past the guard rather than on its edge.
constexpr double ALLOW_EXIT_DELAY = HardwareBackButtonBehavior::ALLOW_EXIT_DELAY_TIME + 0.1;

// Items named by one letter; 'N' refuses the back key. Each records its dismissals in `log`.
struct Item : IDismissable {
    char name = '?';
    bool allow = true;
    std::string* log = nullptr;

    // Appends to the log without a null check, so log must be set before the item can be
    // dismissed. It does not take the item off the stack; that is left to the behaviour under
    // test.
    void Dismiss() override { *log += name; }
    bool CanDismissNow() override { return allow; }
};

enum class Op { TOP, GIVEN_TOP, GIVEN, ALL };

struct StackCase {
    const char* label;
    std::string stack; // bottom to top
    Op op;
    // Read for GIVEN_TOP and GIVEN; the other operations leave it 0.
    char target;
    bool result;           // for TOP and GIVEN_TOP
    std::string dismissed; // in order
    std::string after;     // bottom to top
    const char* logged;    // a line the call must log, or ""
};

class BackKeyStackTest : public UiFixture {
protected:
    // The first call for a letter creates the item and later calls return the same object, so "AA"
    // puts one item on the stack twice. References to map elements stay valid as others are
    // inserted, so items already on the stack are not moved.
    Item& Get(char name)
    {
        Item& item = items[name];
        item.name = name;
        item.allow = name != 'N';
        item.log = &dismissed;
        return item;
    }

    // The stack bottom to top, read by emptying it (the items only record their dismissal).
    std::string StackText()
    {
        // Overwrites the record of dismissals, so a test must check that first. The top goes
        // first, hence the reversal: a stack "ANB" is recorded as "BNA" and returned as "ANB".
        // Emptying the stack also readies it for the next case.
        dismissed.clear();
        BackKey().DismissAllItems();
        return std::string(dismissed.rbegin(), dismissed.rend());
    }

    std::map<char, Item> items;
    std::string dismissed;
};

TEST_F(BackKeyStackTest, OperationsFollowTheStackRules)
{
    // The two operations on a given item differ below the top: GIVEN_TOP with 'A' on "AB" does
    // nothing, while GIVEN with 'B' on "ABC" dismisses it and leaves "AC". GIVEN also dismisses an
    // item that is not on the stack, unless the stack is empty.
    const StackCase cases[] = {
        {"top item by back key", "AB", Op::TOP, 0, true, "B", "A", ""},
        {"empty stack", "", Op::TOP, 0, false, "", "", ""},
        {"non-cancelable top stays and shields the rest", "AN", Op::TOP, 0, false, "", "AN",
            "[HwBackButton] Trying to dismiss an item, but is setted to not be dismissed"},
        {"the same item twice is dismissed once per entry", "AA", Op::TOP, 0, true, "A", "A", ""},
        {"given top item", "AB", Op::GIVEN_TOP, 'B', true, "B", "A", ""},
        {"given top item that is second from the top", "AB", Op::GIVEN_TOP, 'A', false, "", "AB", ""},
        {"given top item that refuses", "AN", Op::GIVEN_TOP, 'N', false, "", "AN", "setted to not be dismissed"},
        {"given item on top", "AB", Op::GIVEN, 'B', false, "B", "A", ""},
        {"given item second from the top", "ABC", Op::GIVEN, 'B', false, "B", "AC", ""},
        {"given item not on the stack", "AB", Op::GIVEN, 'X', false, "X", "AB",
            "[HwBackButton] Dismissing an item not in the stack."},
        {"given item with an empty stack", "", Op::GIVEN, 'X', false, "", "", ""},
        {"given item skips the cancelable test", "AN", Op::GIVEN, 'N', false, "N", "A", ""},
        {"all items, top first, refusing ones too", "ANB", Op::ALL, 0, false, "BNA", "", ""},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Destroys the items of the previous case, which is possible because StackText has already
        // taken them off the stack.
        items.clear();
        dismissed.clear();
        for (char name : c.stack) BackKey().AddItem(Get(name));

        // Capturing spans just the operation. It has to be ended in the same round, as GoogleTest
        // allows a single stderr capture at a time.
        testing::internal::CaptureStderr();
        // Stays false for GIVEN and ALL, whose calls give no result to compare; their table rows
        // hold false to match.
        bool result = false;
        switch (c.op) {
        case Op::TOP:
            result = BackKey().DismissTopItem();
            break;
        case Op::GIVEN_TOP:
            result = BackKey().DismissGivenTopItem(Get(c.target));
            break;
        case Op::GIVEN:
            BackKey().DismissGivenItem(Get(c.target));
            break;
        case Op::ALL:
            BackKey().DismissAllItems();
            break;
        }
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dismissed, c.dismissed);
        EXPECT_EQ(StackText(), c.after);
        if (*c.logged != '\0') {
            EXPECT_TRUE(LoggedOutsideProduction(log, c.logged));
        }
    }
}

TEST_F(BackKeyStackTest, EmptyStackAsksToLeaveOnlyAfterTheStartGuard)
{
    PressBack();
    Advance(1.0);
    PressBack();
    EXPECT_EQ(BackKey().Count(), 0u) << "within 2 s of creation the back key does nothing";
    EXPECT_EQ(CountRoots("ConfirmationPopup"), 0);

    // Brings the time to 2.5 s, past the guard, so the same key press now opens the prompt.
    Advance(1.5);
    PressBack();
    EXPECT_EQ(BackKey().Count(), 1u);
    EXPECT_EQ(CountRoots("ConfirmationPopup"), 1);

    // The prompt is cancelable and on the stack, so the next back key closes it; neither of its
    // actions runs, so the game goes on.
    PressBack();
    Advance(1.0);
    EXPECT_EQ(BackKey().Count(), 0u);
    EXPECT_EQ(CountRoots("ConfirmationPopup"), 0);
    EXPECT_FALSE(app.QuitRequested());
}

TEST_F(BackKeyStackTest, ExitPromptKeepsThePlayerOnAcceptAndLeavesOnCancel)
{
    Advance(ALLOW_EXIT_DELAY);
    PressBack();
    Ref<ConfirmationPopupController> prompt;
    for (const auto& root : app.GetSceneManager().GetActiveScene()->GetRootGameObjects()) {
        if (root && root->Name() == "ConfirmationPopup") prompt = root->GetComponent<ConfirmationPopupController>();
    }
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->confirmationMessageText->Text(), "Are you sure you want to quit?");
    EXPECT_EQ(prompt->acceptButtonText->Text(), "No");
    // The labels are swapped against the button names: accept keeps the player in the game and
    // cancel quits, which is why the tap on cancel below ends in a quit request.
    EXPECT_EQ(prompt->cancelButtonText->Text(), "Yes");

    Advance(1.0);
    driver.Tap(*prompt->cancelButton);
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(BackKeyStackTest, DestroyedItemOnTopIsNeverDismissed)
{
    auto popup = Popups().InstantiateConfirmationPopup();
    ASSERT_TRUE(popup);
    auto behaviour = popup->GetComponent<PopupBehaviour>();
    Item& below = Get('A');
    BackKey().AddItem(below);
    BackKey().AddItem(*behaviour);
    platform::engine::Object::Destroy(popup->GetGameObject());
    // Lets the destruction take effect while the popup's entry is still the last one added to the
    // stack.
    Frame();

    // The dead entry is not skipped in favour of 'A': the call reports that nothing was dismissed
    // and the item below stays untouched.
    EXPECT_FALSE(BackKey().DismissTopItem());
    EXPECT_EQ(dismissed, "");
}

// Nothing closes and no prompt opens while the connectivity check runs or the tutorial is
// pending; once neither holds, the key works again.
class BackKeyGateTest : public TutorialTestFixture {};

TEST_F(BackKeyGateTest, TheKeyDoesNothingDuringTheTutorialOrAConnectivityCheck)
{
    auto services = platform::engine::GameObject::Create("Services");
    auto& connectivity = services->AddComponent<ConnectivityManager>();
    Overlay({});
    Advance(HardwareBackButtonBehavior::ALLOW_EXIT_DELAY_TIME + 0.1);
    // Both managers must be in place, since the cases below switch the two conditions that block
    // the key.
    ASSERT_TRUE(Core::tutorialManager && Core::connectivityManager);

    struct Case {
        bool tutorialPending;
        bool checking;
        bool keyWorks;
    };
    // The case where the key works comes last, so it also shows that the earlier blocks leave
    // nothing behind.
    for (const Case c :
        {Case{true, false, false}, Case{false, true, false}, Case{true, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "tutorial " << c.tutorialPending << ", checking " << c.checking);
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, c.tutorialPending);
        connectivity.CheckingConnectivity = c.checking;

        std::string dismissed;
        Item item;
        item.name = 'A';
        item.log = &dismissed;
        BackKey().AddItem(item);
        PressBack();
        EXPECT_EQ(dismissed, c.keyWorks ? "A" : "");
        // When the key was blocked the item is still on the stack. It has to go, both because it
        // is local to this round and because the exit prompt needs an empty stack.
        BackKey().DismissAllItems();

        PressBack();
        EXPECT_EQ(CountRoots("ConfirmationPopup"), c.keyWorks ? 1 : 0) << "the exit prompt";
        // Closes the prompt if one opened, and the second that follows gives it time to disappear.
        BackKey().DismissAllItems();
        Advance(1.0);
    }
}

} // namespace
