/*
 * Checks how the loading switch settles its content, extra and loading groups and its spinner.
 * Make builds a small screen holding the component, and each test then calls its switches directly
 * and reads the groups back. ExpectLoading is the shared statement of the two end states, so a
 * test that expects a state to be settled first advances the clock past the fade. The fade's
 * middle, its idle case and its missing-group case each have a test of their own.
 */
#include "support/LogAssertions.h"
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Ui.h"
#include "platform/tween/TweenManager.h"
#include "ui/animation/RadialLoadingView.h"
#include "ui/loading/FetchLoadingAndDismiss.h"

#include <gtest/gtest.h>

#include <functional>

using platform::engine::GameObject;
using platform::engine::Instantiate;
using platform::engine::Ref;
using platform::gui::CanvasGroup;
namespace ui = platform::gui::ui;

namespace {

constexpr float FADE = 0.3f;

class FetchLoadingAndDismissTest : public UiFixture {
protected:
    // Builds a fresh screen and returns its component. The wiring is done inside the template
    // callback, because the component acts on showOnEnable when it is enabled, and by then its
    // references have to be in place.
    Ref<FetchLoadingAndDismiss> Make(bool showOnEnable = true, bool withLoadingGroup = true)
    {
        platform::engine::Node loading = ui::Box("Loading", ui::Centered(60, 60)).Add<RadialLoadingView>();
        // The group has to be added before the node goes into the child list of the tree below.
        if (withLoadingGroup) loading.Add<CanvasGroup>();
        const platform::engine::Node tree = ui::Box("Screen", ui::Stretch(),
            {
                ui::Box("Content", ui::Stretch()).Add<CanvasGroup>(),
                ui::Box("Badge", ui::Stretch()).Add<CanvasGroup>(),
                loading,
            })
                                                .Add<FetchLoadingAndDismiss>([showOnEnable](FetchLoadingAndDismiss& f) {
                                                    f.showOnEnable = showOnEnable;
                                                    f.showContentAnimationDuration = FADE;
                                                });
        // The extra group is a reference the scene data sets, before anything wakes.
        Ref<GameObject> root = Instantiate(platform::engine::Template([&tree, withLoadingGroup](GameObject& object) {
            tree.BuildInto(object);
            auto& fetch = *object.GetComponent<FetchLoadingAndDismiss>();
            fetch.extraCanvasGroup = {ui::Part<CanvasGroup>(object, "Badge")};
            // Without a group on the loading node the icon is wired by hand, since the tests still
            // read loadingIcon after the call.
            if (!withLoadingGroup) fetch.loadingIcon = ui::Part<RadialLoadingView>(object, "Loading");
        }));
        auto fetch = root->GetComponent<FetchLoadingAndDismiss>();
        return fetch;
    }

    // The content and the extra group must agree with each other and be the opposite of the
    // loading group. It reads extraCanvasGroup.front(), so that list must not be empty; Make puts
    // the badge in it.
    static void ExpectLoading(const FetchLoadingAndDismiss& fetch, bool loading)
    {
        for (const auto& group : {fetch.contentCanvasGroup, fetch.extraCanvasGroup.front()}) {
            EXPECT_FLOAT_EQ(group->alpha, loading ? 0.0f : 1.0f);
            EXPECT_EQ(group->interactable, !loading);
            EXPECT_EQ(group->blocksRaycasts, !loading);
        }
        // The group is absent when Make was called with withLoadingGroup false; the spinner is
        // then the only sign of loading left to check.
        if (fetch.loadingCanvasGroup) {
            EXPECT_FLOAT_EQ(fetch.loadingCanvasGroup->alpha, loading ? 1.0f : 0.0f);
        }
        EXPECT_EQ(fetch.loadingIcon->IsSpinning(), loading);
    }
};

TEST_F(FetchLoadingAndDismissTest, EndStatesOfTheSwitches)
{
    struct Case {
        const char* label;
        bool showOnEnable;
        std::function<void(FetchLoadingAndDismiss&)> run;
        bool loading;
    };
    const Case cases[] = {
        {"enabled, showing on enable", true, [](FetchLoadingAndDismiss&) {}, true},
        {"enabled, not showing on enable", false, [](FetchLoadingAndDismiss&) {}, false},
        {"shown twice", false,
            [](FetchLoadingAndDismiss& f) {
                f.ShowLoading();
                f.ShowLoading();
            },
            true},
        {"shown then hidden", true, [](FetchLoadingAndDismiss& f) { f.HideLoading(); }, false},
        {"hidden with the fade", true, [](FetchLoadingAndDismiss& f) { f.HideLoadingWithAnimation(); }, false},
        {"shown again while the fade runs", true,
            [this](FetchLoadingAndDismiss& f) {
                f.HideLoadingWithAnimation();
                // Stops at 0.15 of the 0.3 seconds. If ShowLoading left the fade running, the
                // later one-second advance would let it finish and bring the content back to full
                // alpha.
                Advance(FADE / 2);
                f.ShowLoading();
            },
            true},
        {"disabled and enabled again", false,
            [](FetchLoadingAndDismiss& f) {
                f.SetEnabled(false);
                // Changed while the component is disabled, so only the second enable can be what
                // starts the loading state.
                f.showOnEnable = true;
                f.SetEnabled(true);
            },
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto fetch = Make(c.showOnEnable);
        c.run(*fetch);
        // One second outlasts the 0.3 second fade, so the check sees end states whether or not the
        // case started a fade.
        Advance(1.0);
        ExpectLoading(*fetch, c.loading);
    }
}

TEST_F(FetchLoadingAndDismissTest, TheFadeHandsTouchesBackAtItsStart)
{
    auto fetch = Make();
    fetch->HideLoadingWithAnimation();
    // These three are read before any time passes: the spinner and the touch flags switch in the
    // call itself, and only the alphas take time.
    EXPECT_FALSE(fetch->loadingIcon->IsSpinning());
    EXPECT_TRUE(fetch->contentCanvasGroup->interactable);
    EXPECT_FALSE(fetch->loadingCanvasGroup->blocksRaycasts);
    Advance(FADE / 2);
    EXPECT_GT(fetch->contentCanvasGroup->alpha, 0.0f);
    EXPECT_LT(fetch->contentCanvasGroup->alpha, 1.0f);
    EXPECT_GT(fetch->loadingCanvasGroup->alpha, 0.0f);
}

TEST_F(FetchLoadingAndDismissTest, TheFadeDoesNothingWhenNothingIsLoading)
{
    auto fetch = Make(false);
    Frame();
    // The count is compared with itself rather than with zero, so tweens started by something else
    // do not matter. No frame may pass between the two readings.
    const auto tweens = platform::tween::TweenManager::Current().ActiveCount();
    fetch->HideLoadingWithAnimation();
    EXPECT_EQ(platform::tween::TweenManager::Current().ActiveCount(), tweens);
    ExpectLoading(*fetch, false);
}

TEST_F(FetchLoadingAndDismissTest, TheFadeWithoutALoadingGroupWarnsAndChangesNothing)
{
    auto fetch = Make(true, false);
    ASSERT_FALSE(fetch->loadingCanvasGroup);
    // Capturing starts after Make, so the log holds only what the fade call writes.
    testing::internal::CaptureStderr();
    fetch->HideLoadingWithAnimation();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(LoggedOutsideProduction(
        log, "[FetchLoadingAndDismiss] Null reference detected on method HideLoadingWithAnimation()"));
    // Waits longer than a fade would take, so one that had started in spite of the warning would
    // show in the state.
    Advance(1.0);
    ExpectLoading(*fetch, true);
}

} // namespace
