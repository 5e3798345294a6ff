/*
 * Checks the confirmation popup from its display forms to its removal, and how it gets along with
 * the loading blocker. Make() gets an unfilled popup from the popup manager and a Show call then
 * sets its texts, buttons and actions. The accept and cancel functions only raise two counters, so
 * a test can tell which action ran and how often. A closed popup goes away after its hide
 * animation, so tests advance one second before they count roots or expect the Ref to be false.
 */
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using platform::engine::Ref;

namespace {

class ConfirmationPopupTest : public UiFixture {
protected:
    Ref<ConfirmationPopupController> Make()
    {
        auto popup = Popups().InstantiateConfirmationPopup();
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed creation is
        // only recorded here.
        EXPECT_TRUE(popup);
        return popup;
    }

    // An unset Ref, or one whose object is gone, counts as not shown. A hidden parent hides the
    // button too.
    static bool Shown(const Ref<platform::gui::Button>& button)
    {
        return button && button->GetGameObject().ActiveInHierarchy();
    }

    int accepted = 0;
    int cancelled = 0;
    std::function<void()> accept = [this] { ++accepted; };
    std::function<void()> cancel = [this] { ++cancelled; };
};

TEST_F(ConfirmationPopupTest, FormsSetTextsAndButtons)
{
    struct Case {
        const char* label;
        std::function<void(ConfirmationPopupController&)> show;
        std::string acceptText;
        bool cancelShown;
        std::string cancelText;
        bool cancelable;
    };
    // The cancel button needs both an action and a text that is not empty; with either missing it
    // is hidden. The cancelable flag rules the close button separately: the full form shows a
    // cancel button but no close button.
    const Case cases[] = {
        {"alert", [](ConfirmationPopupController& p) { p.ShowAlert("Hi"); }, "OK", false, "", true},
        {"accept and cancel with default texts",
            [this](ConfirmationPopupController& p) { p.ShowConfirmation("Hi", accept, cancel); }, "OK", true, "CANCEL",
            true},
        {"full form",
            [this](ConfirmationPopupController& p) { p.ShowConfirmation("Hi", accept, "Sell", cancel, "Keep", false); },
            "Sell", true, "Keep", false},
        {"cancel action with an empty text hides the button",
            [this](ConfirmationPopupController& p) { p.ShowConfirmation("Hi", accept, "Sell", cancel, "", true); },
            "Sell", false, "", true},
        {"cancel text without an action hides the button",
            [this](ConfirmationPopupController& p) { p.ShowConfirmation("Hi", accept, "Sell", nullptr, "Keep", true); },
            "Sell", false, "", true},
        {"alert with its own action, not cancelable",
            [this](ConfirmationPopupController& p) { p.ShowAlert("Hi", accept, "Go", false); }, "Go", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto popup = Make();
        c.show(*popup);
        EXPECT_EQ(popup->confirmationMessageText->Text(), "Hi");
        EXPECT_EQ(popup->acceptButtonText->Text(), c.acceptText);
        EXPECT_EQ(Shown(popup->cancelButton), c.cancelShown);
        if (c.cancelShown) {
            EXPECT_EQ(popup->cancelButtonText->Text(), c.cancelText);
        }
        EXPECT_EQ(Shown(popup->popupBehaviour->closeButton), c.cancelable);
        // Even a popup that is not cancelable sits on the back key stack, where it takes the key
        // without closing.
        EXPECT_TRUE(BackKey().Contains(*popup->popupBehaviour));
        // Dismissing through the stack runs neither action, which the sum after the loop checks
        // for the whole table.
        BackKey().DismissAllItems();
        Advance(1.0);
    }
    EXPECT_EQ(accepted + cancelled, 0);
}

TEST_F(ConfirmationPopupTest, ButtonClosesThePopupThenRunsItsActionOnce)
{
    auto popup = Make();
    int dismissals = 0;
    popup->popupBehaviour->OnDismissCallback.AddListener(popup, [&dismissals] { ++dismissals; });
    popup->ShowConfirmation("Hi", accept, cancel);
    Advance(1.0);

    // A second tap during the hide animation, and the back key in the same frame.
    driver.Tap(*popup->acceptButton);
    // Only the first tap may count. This one and the calls after it reach a popup that is already
    // closing, so they must add neither an action nor a dismissal.
    driver.Tap(*popup->acceptButton);
    driver.Tap(*popup->cancelButton);
    PressBack();
    popup->popupBehaviour->OnCloseButton();
    Advance(1.0);

    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(CountRoots(PopupTemplates::CONFIRMATION_POPUP), 0);
    EXPECT_EQ(BackKey().Count(), 0u);
}

TEST_F(ConfirmationPopupTest, ClosingAFirstPopupTwiceLeavesTheNextOneOpen)
{
    auto first = Make();
    first->ShowAlert("First");
    auto second = Make();
    second->ShowAlert("Second");
    // The first popup is not on top of the stack, so it is dismissed by reference. The later calls
    // reach it while it is already closing and must not take the second popup off in its place.
    BackKey().DismissGivenItem(*first->popupBehaviour);
    first->popupBehaviour->OnCloseButton();
    // The second popup lies over the first: no finger reaches this button, a late call from code can.
    first->acceptButton->onClick.Invoke();
    Advance(1.0);

    EXPECT_EQ(CountRoots(PopupTemplates::CONFIRMATION_POPUP), 1);
    ASSERT_TRUE(second);
    EXPECT_TRUE(BackKey().Contains(*second->popupBehaviour));
}

TEST_F(ConfirmationPopupTest, BackgroundTapClosesACancelablePopupWithoutActions)
{
    auto popup = Make();
    popup->ShowConfirmation("Hi", accept, cancel);
    Advance(1.0);
    driver.Tap(*popup, PopupTemplates::BACKGROUND);
    Advance(1.0);
    EXPECT_EQ(CountRoots(PopupTemplates::CONFIRMATION_POPUP), 0);
    // Closing by the background is not an answer, so the cancel action is not run either.
    EXPECT_EQ(accepted + cancelled, 0);
}

TEST_F(ConfirmationPopupTest, NonCancelableLeavesOnlyTheButtons)
{
    auto popup = Make();
    popup->ShowConfirmation("Hi", accept, "Yes", cancel, "No", false);
    Advance(1.0);
    driver.Tap(*popup, PopupTemplates::BACKGROUND);
    PressBack();
    Advance(1.0);
    ASSERT_TRUE(popup) << "neither the background nor the back key closes it";
    EXPECT_FALSE(Shown(popup->popupBehaviour->closeButton));

    driver.Tap(*popup->cancelButton);
    Advance(1.0);
    EXPECT_FALSE(popup);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(ConfirmationPopupTest, NothingIsShownWhileTheTutorialFlagIsStored)
{
    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true);
    auto popup = Make();
    popup->ShowConfirmation("Hi", accept, cancel);
    Frame();
    // The popup existed after Make() and is gone one frame after the Show call, with no stack
    // entry left behind.
    EXPECT_FALSE(popup);
    EXPECT_EQ(BackKey().Count(), 0u);
    EXPECT_EQ(CountRoots(PopupTemplates::CONFIRMATION_POPUP), 0);

    // A prompt the player must answer is exempted.
    auto prompt = Make();
    // Set before the Show call, since the popup above was gone within a frame of its own.
    prompt->showDuringTutorial = true;
    prompt->ShowConfirmation("Retry?", accept, cancel);
    Advance(1.0);
    ASSERT_TRUE(prompt);
    driver.Tap(*prompt->acceptButton);
    EXPECT_EQ(accepted, 1);
}

TEST_F(ConfirmationPopupTest, LoadingBlockerIsSingleAndClosesBeforeAConfirmation)
{
    // With no blocker on the screen, hiding must do nothing.
    Popups().HideLoadingBlocker();
    Popups().ShowLoadingBlocker("generic_error");
    Popups().ShowLoadingBlocker("other");
    EXPECT_EQ(CountRoots(PopupTemplates::LOADING_BLOCKER), 1);
    PressBack();
    Advance(1.0);
    EXPECT_EQ(CountRoots(PopupTemplates::LOADING_BLOCKER), 1) << "the back key cannot close the blocker";

    // Creating a confirmation popup is enough to start closing the blocker; no Show call is
    // needed.
    auto popup = Make();
    EXPECT_TRUE(Popups().instantiatedLoadingBlocker->IsDismissing());
    // Asked for while the old blocker is still closing, no new one appears, so none is left after
    // a second.
    Popups().ShowLoadingBlocker("again");
    Advance(1.0);
    EXPECT_EQ(CountRoots(PopupTemplates::LOADING_BLOCKER), 0) << "a blocker still closing is the current one";
    EXPECT_FALSE(Popups().instantiatedLoadingBlocker);
}

} // namespace
