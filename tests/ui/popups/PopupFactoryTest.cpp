/*
 * Creates popups and toasts in the running UI fixture, moves time forward and checks what can be
 * observed from outside: captured stderr lines, label texts, the back-key stack and the number of
 * root objects. The log serves as the record of event order, so each capture starts just before
 * the action under test and ends before the log is searched. A popup goes from PopupManager onto
 * the back-key stack, and its dismissal runs callbacks before the object disappears after some
 * simulated time. The toast tests use the one controller reachable through Core, which their SetUp
 * creates.
 */
#include "support/LogAssertions.h"
#include "support/UiFixture.h"

#include "core/analytics/AnalyticsScreenViews.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/text/LocalizationManager.h"
#include "core/text/TextLocalizator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Label.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/InfoPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/toast/ToastController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::engine::Node;

namespace {

// A controller that logs its creation and sets its own dismiss action, as popup controllers do.
class RecordingController : public platform::engine::Component {
protected:
    // Runs while the popup is being created and needs a PopupBehaviour on the same object. Adding
    // the listener here registers it before the caller holds the popup.
    void Awake() override
    {
        Log::DebugInfo("[Test] controller created");
        GetComponent<PopupBehaviour>()->OnDismissCallback.AddListener(
            this, [] { Log::DebugInfo("[Test] own dismiss action"); });
    }
};

// Positions of the lines in the log, in the order given; -1 for a missing one.
std::vector<long> Positions(const std::string& log, const std::vector<std::string>& lines)
{
    // Each search starts at the beginning and reports the first occurrence, so a line that appears
    // twice is placed at its earlier position.
    std::vector<long> found;
    for (const auto& line : lines) {
        auto at = log.find(line);
        found.push_back(at == std::string::npos ? -1 : static_cast<long>(at));
    }
    return found;
}

std::string LabelText(const platform::engine::Component& on)
{
    return on.GetComponent<platform::gui::Label>()->Text();
}

using PopupFactoryTest = UiFixture;

TEST_F(PopupFactoryTest, CreatesTheScreenFirstAndRunsDismissActionsInOrder)
{
    // Set before the capture begins. Otherwise an earlier "home" line could be found first and the
    // return to home after the dismissal would seem out of order.
    Core::analyticsScreenViews->SetMainScreen(Core::analyticsScreenViews->Home);
    const platform::engine::Template tree = Node("TestPopup").Add<PopupBehaviour>().Add<RecordingController>();

    testing::internal::CaptureStderr();
    auto popup = Popups().CreatePopup(tree, &Core::analyticsScreenViews->FinishedMatchPopup,
        [] { Log::DebugInfo("[Test] caller's dismiss callback"); });
    ASSERT_TRUE(popup);
    // No frame has passed since creation, so the popup must already be on the back-key stack when
    // CreatePopup returns.
    EXPECT_TRUE(BackKey().Contains(*popup->GetComponent<PopupBehaviour>())) << "shown when created";
    BackKey().DismissTopItem();
    // Half a second has to cover the whole dismissal, with its callbacks and the destruction
    // checked at the end.
    Advance(0.5);
    const std::string log = testing::internal::GetCapturedStderr();

    const auto at = Positions(log,
        {
            "current screen to finished_match (POPUP)",
            "[Test] controller created",
            "[Test] own dismiss action",
            "current screen to home (MAIN_SCREEN)",
            "[Test] caller's dismiss callback",
        });
    for (std::size_t i = 0; i < at.size(); ++i) {
#if CLUB_PRODUCTION
        // The steps are debug lines, which production silences.
        EXPECT_EQ(at[i], -1) << "step " << i << " logged in:\n" << log;
#else
        // Checked before the comparison because a missing line has position -1, which would
        // otherwise pass as coming before its successor.
        ASSERT_GE(at[i], 0) << "missing step " << i << " in:\n" << log;
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << "step " << i << " out of order in:\n" << log;
        }
#endif
    }
    // The reference tests false once its object is destroyed.
    EXPECT_FALSE(popup) << "destroyed before its callbacks ran";
}

TEST_F(PopupFactoryTest, InfoPopupShowsItsTypeOrClosesWithoutOne)
{
    LoadEnglish();
    auto shown = Popups().ShowInfoPopup(InfoPopupController::InfoType::CUP_WINNER);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(LabelText(*shown->popupTitle).empty()) << "the language file lacks the info texts";
    EXPECT_FALSE(LabelText(*shown->text).empty());

    // Neither type has a configuration. The popup is still created and returned, but it logs the
    // missing type and starts to close itself.
    for (auto type : {InfoPopupController::InfoType::LAST_MATCH, InfoPopupController::InfoType::UNDEFINDED}) {
        testing::internal::CaptureStderr();
        auto missing = Popups().ShowInfoPopup(type);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(LoggedOutsideProduction(log,
            "[Info Popup Controller] Missing configuration type "
                + std::string(InfoPopupController::InfoTypeName(type))));
        // Read before time advances, so the dismissal must have begun inside ShowInfoPopup.
        EXPECT_TRUE(missing->popupBehaviour->IsDismissing());
    }
    Advance(1.0);
    // Three popups were created; the two without a configuration are gone after a second and the
    // cup winner's remains.
    EXPECT_EQ(CountRoots("InfoPopup"), 1);
    // The list names CUP_ENDED twice with different texts and has to be rejected.
    EXPECT_FALSE(InfoPopupController::ValidateList({{InfoPopupController::InfoType::CUP_ENDED, "a", "", "b"},
        {InfoPopupController::InfoType::CUP_ENDED, "c", "", "d"}}));
}

TEST_F(PopupFactoryTest, OpenInfoPopupAndLoadingBlockerFollowTheLanguage)
{
    LoadEnglish();
    auto info = Popups().ShowInfoPopup(InfoPopupController::InfoType::CUP_WINNER);
    // The blocker is given a key, not a text, which lets it look the text up again when the
    // language changes.
    Popups().ShowLoadingBlocker("generic_error");
    ASSERT_TRUE(info);
    ASSERT_TRUE(Popups().instantiatedLoadingBlocker);
    auto blockerLabel
        = Popups().instantiatedLoadingBlocker->GetGameObject().GetComponentInChildren<platform::gui::Label>(true);
    EXPECT_EQ(LabelText(*info->popupTitle), "Cup winners!");
    EXPECT_EQ(blockerLabel->Text(), "There has been an error. Please, try again");

    // No frame follows this call: labels that are already open must take the new strings at once.
    Core::localizationManager->LoadStrings(R"({"info_popup_cup_winner_title": "Pokalsieger!",
        "info_popup_cup_winner_text": "Gewonnen.", "generic_error": "Fehler"})");
    EXPECT_EQ(LabelText(*info->popupTitle), "Pokalsieger!");
    EXPECT_EQ(LabelText(*info->text), "Gewonnen.");
    EXPECT_EQ(blockerLabel->Text(), "Fehler");
}

class ToastTest : public UiFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the toast is instantiated into what it sets up. The
        // assertion at the end stops a test body from running without a controller, which both
        // helpers below dereference.
        UiFixture::SetUp();
        platform::engine::Instantiate(PopupTemplates::Toast());
        Frame();
        ASSERT_TRUE(Core::toastController);
    }

    float Alpha() const { return Core::toastController->canvasGroup->alpha; }
    std::string Shown() const { return Core::toastController->toastMessageText->Text(); }
};

TEST_F(ToastTest, NewToastReplacesTheShownOneAndRestartsItsTime)
{
    auto& toast = *Core::toastController;
    EXPECT_EQ(Alpha(), 0.0f);
    toast.ShowNotLocalizedToast("First");
    Advance(1.0);
    EXPECT_EQ(Alpha(), 1.0f);
    toast.ShowNotLocalizedToast("Second");
    EXPECT_EQ(Shown(), "Second");

    // The first would be fading out from 2.8 s on; the second stays for its full time.
    Advance(toast.fadeAnimationDuration + toast.autodismissTime - 0.1);
    // This is 0.1 s before the second toast should start to fade. Taking 2.8 s as fade-in plus
    // display time, 3.7 s have passed since the first one (1.0 + 2.7), so a timer left over from
    // it would show here.
    EXPECT_EQ(Alpha(), 1.0f);
    // The remaining 0.1 s, one full fade-out and 0.05 s of slack for the frame steps.
    Advance(0.1 + toast.fadeAnimationDuration + 0.05);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(ToastTest, EmptyTextShowsNothing)
{
    testing::internal::CaptureStderr();
    // Two ways to an empty text: a key without a translation and an empty literal. Neither may
    // raise the alpha.
    Core::toastController->ShowToast("no_such_key");
    Core::toastController->ShowNotLocalizedToast("");
    const std::string log = testing::internal::GetCapturedStderr();
    Advance(1.0);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(LoggedOutsideProduction(log, "Toast not showing b/c string is null or empty"));

    LoadEnglish();
    Core::toastController->ShowGenericErrorToast();
    EXPECT_EQ(Shown(), "There has been an error. Please, try again");
}

} // namespace
