/*
 * Drives a panel that folds to a strip and unfolds to a larger area, and checks its anchors,
 * canvas group alphas, events, sounds and place on the back-key stack. Panel() builds the screen
 * and hands back the panel component, ItemBelow() puts a plain dismissable on the stack, and the
 * tests move time on with Advance() before they read the result. The panel joins the stack when it
 * unfolds, so an item meant to lie below it has to be added before that.
 */
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/backkey/IDismissable.h"
#include "ui/folding/PushableComponent.h"
#include "ui/folding/PushingComponent.h"

#include <gtest/gtest.h>

using platform::engine::GameObject;
using platform::engine::Instantiate;
using platform::engine::Node;
using platform::engine::Ref;
using platform::gui::CanvasGroup;
using platform::math::Vec2;
namespace ui = platform::gui::ui;

namespace {

// Counts the starts of the two tween phases through the hooks of the base class. One unfold in
// FIRST_HORIZONTAL order has to raise each counter by exactly one.
class CountingPanel : public PushingComponent {
public:
    int horizontal = 0;
    int vertical = 0;
    void OnHorizontalTweenStarts() override { ++horizontal; }
    void OnVerticalTweenStarts() override { ++vertical; }
};

// Something below the panel on the back-key stack.
class Below : public platform::engine::Component, public IDismissable {
public:
    int dismissed = 0;
    void Dismiss() override { ++dismissed; }
    bool CanDismissNow() override { return true; }
};

class FoldPanelTest : public UiFixture {
protected:
    // A card at the bottom of the screen, folded to a strip and unfolded to the upper half.
    CountingPanel& Panel(
        bool foldedAtStart, BasePushComponent::TweenOrder order, std::function<void(CountingPanel&)> configure = {})
    {
        // Captures by value, so the template holds its own copies of the settings and of configure
        // and does not refer to the parameters of Panel().
        screen = Instantiate(platform::engine::Template([=](GameObject& root) {
            ui::Screen("Screen",
                {
                    ui::Panel("Background", ui::Stretch(), Palette::WHITE),
                    ui::Panel("Card", ui::Stretch(), Palette::DARK_SLATE,
                        {
                            ui::Text("Folded", ui::Stretch(), "Tap to open", 40).Add<CanvasGroup>(),
                            ui::Text("Unfolded", ui::Stretch(), "All the details", 40).Add<CanvasGroup>(),
                        }),
                })
                .BuildInto(root);
            auto card = root.Find("Card");
            auto& panel = card->AddComponent<CountingPanel>();
            panel.isFoldedAtStart = foldedAtStart;
            // Anchors are shares of the parent. Folded, the card spans 0.05 to 0.15 of the height,
            // a tenth of it; unfolded 0.05 to 0.6, which is 0.55. The screenshot test works out
            // its heights from these numbers, so change them together.
            panel.minAnchorsFolded = {0.1f, 0.05f};
            panel.maxAnchorsFolded = {0.9f, 0.15f};
            panel.minAnchorsUnfolded = {0.0f, 0.05f};
            panel.maxAnchorsUnfolded = {1.0f, 0.6f};
            panel.foldingAnimationOrder = order;
            panel.unfoldingAnimationOrder = order;
            panel.foldedVisibleCanvasGroups = {root.Find("Card/Folded")->GetComponent<CanvasGroup>()};
            panel.unfoldedVisibleCanvasGroups = {root.Find("Card/Unfolded")->GetComponent<CanvasGroup>()};
            // Runs after the defaults, so a test can override what was set above.
            if (configure) configure(panel);
        }));
        platform::gui::LayoutRebuilder::RebuildAll();
        return driver.Part<CountingPanel>("Screen/Card");
    }

    Below& ItemBelow()
    {
        below = Instantiate(Node("Below").Add<Below>());
        auto& item = *below->GetComponent<Below>();
        BackKey().AddItem(item);
        return item;
    }

    float Alpha(const char* path) { return driver.Part<CanvasGroup>(path).alpha; }
    // The upper right anchor is enough to tell the two states apart: 0.9, 0.15 when folded and
    // 1.0, 0.6 when unfolded.
    Vec2 AnchorMax() { return driver.Part<platform::gui::RectTransform>("Screen/Card").AnchorMax(); }

    // Kept so that a test can destroy the whole screen, panel included, while it is running.
    Ref<GameObject> screen;
    Ref<GameObject> below;
};

TEST_F(FoldPanelTest, FoldedAtStartShowsOnlyItsFoldedControlsFromTheFirstFrameAndIsNotOnTheStack)
{
    auto& panel = Panel(true, BasePushComponent::TweenOrder::BOTH_AT_TIME);
    // One frame and no more: the folded state has to be there at once, not reached through a
    // tween.
    Frame();
    EXPECT_TRUE(panel.isFolded);
    EXPECT_EQ(Alpha("Screen/Card/Folded"), 1.0f);
    EXPECT_EQ(Alpha("Screen/Card/Unfolded"), 0.0f);
    EXPECT_FALSE(driver.Part<CanvasGroup>("Screen/Card/Unfolded").interactable);
    EXPECT_EQ(AnchorMax(), (Vec2{0.9f, 0.15f}));
    EXPECT_EQ(BackKey().Count(), 0u);
}

TEST_F(FoldPanelTest, TheBackKeyFoldsAnUnfoldedPanelAndThenReachesTheItemBelow)
{
    auto& below = ItemBelow();
    auto& panel = Panel(true, BasePushComponent::TweenOrder::FIRST_HORIZONTAL);
    int folded = 0;
    int unfolded = 0;
    panel.onFolded.AddListener(panel, [&] { ++folded; });
    panel.onUnfolded.AddListener(panel, [&] { ++unfolded; });
    Frame();

    panel.ChangeFoldedState();
    // The event fires and the panel joins the stack within the call itself, before the tween has
    // had any time. The two entries are the item below and the panel.
    EXPECT_EQ(unfolded, 1);
    EXPECT_EQ(BackKey().Count(), 2u);
    Advance(0.1);
    // x moves first, y waits for the second phase.
    EXPECT_GT(AnchorMax().x, 0.9f);
    EXPECT_FLOAT_EQ(AnchorMax().y, 0.15f);
    // With the 0.1 before, this makes 0.6, enough for both phases one after the other. The folding
    // further down gets the same time.
    Advance(0.5);
    EXPECT_FALSE(panel.isFolded);
    // Compared exactly, so the tween has to end on its target and not merely close to it.
    EXPECT_EQ(AnchorMax(), (Vec2{1.0f, 0.6f}));
    EXPECT_EQ(Alpha("Screen/Card/Unfolded"), 1.0f);
    EXPECT_EQ(panel.horizontal, 1);
    EXPECT_EQ(panel.vertical, 1);

    // The panel was added last, so this press goes to it: it folds and leaves the stack. The item
    // below notices nothing until the second press.
    PressBack();
    Advance(0.6);
    EXPECT_TRUE(panel.isFolded);
    EXPECT_EQ(AnchorMax(), (Vec2{0.9f, 0.15f}));
    EXPECT_EQ(folded, 1);
    EXPECT_EQ(BackKey().Count(), 1u);
    EXPECT_EQ(below.dismissed, 0);
    PressBack();
    EXPECT_EQ(below.dismissed, 1);
}

TEST_F(FoldPanelTest, APageChangeFoldsThePanelAndTheBackKeyThenClosesTheItemBelow)
{
    auto& below = ItemBelow();
    auto& panel = Panel(true, BasePushComponent::TweenOrder::BOTH_AT_TIME);
    int folded = 0;
    panel.onFolded.AddListener(panel, [&] { ++folded; });
    Frame();
    // The unfolding is given time to finish, so the page change meets a panel at rest.
    panel.Unfold();
    Advance(0.5);
    Core::events->Trigger(EventSystems::SwipeNavigationPageChanged{2});
    Advance(0.5);
    EXPECT_TRUE(panel.isFolded);
    EXPECT_EQ(folded, 0) << "a page change does not announce the fold";
    EXPECT_EQ(BackKey().Count(), 2u) << "the panel stays on the stack";
    // Two entries are left, yet one press empties the stack: the folded panel on top goes and the
    // same press carries on to the item below.
    PressBack();
    EXPECT_EQ(below.dismissed, 1) << "the folded panel passes the back key on";
    EXPECT_EQ(BackKey().Count(), 0u);
}

TEST_F(FoldPanelTest, AnUnfoldedPanelThatIsDestroyedLeavesTheStack)
{
    auto& below = ItemBelow();
    // With folding on a page swipe switched off, the panel still has to take its entry off the
    // stack when it is destroyed.
    auto& panel = Panel(
        true, BasePushComponent::TweenOrder::BOTH_AT_TIME, [](CountingPanel& p) { p.collapseOnPageSwipe = false; });
    Frame();
    panel.Unfold();
    Advance(0.5);
    // Below it now, so that folding on the way out does not take it off.
    auto& top = *Instantiate(Node("Top").Add<Below>())->GetComponent<Below>();
    // The stack is now the item below, the panel and the top item, with the panel in the middle.
    BackKey().AddItem(top);
    GameObject::Destroy(screen);
    Frame();
    // Three entries have become two. Both presses must therefore land on living items, first the
    // top one and then the one below.
    EXPECT_EQ(BackKey().Count(), 2u);
    PressBack();
    PressBack();
    EXPECT_EQ(top.dismissed, 1);
    EXPECT_EQ(below.dismissed, 1) << "the back key is not stopped at the panel that went";
}

TEST_F(FoldPanelTest, SetSoundsSilencesTheVerticalPhasesAndAPushablePanelDoesNotMoveByItself)
{
    auto& panel = Panel(true, BasePushComponent::TweenOrder::FIRST_VERTICAL);
    // Given a value beforehand, so that the check below proves SetSounds() clears the vertical
    // sound and does not just leave an empty one alone.
    panel.verticalFoldSound = Sound{"fold_v"};
    panel.SetSounds(Sound{"fold"}, Sound{"unfold"});
    EXPECT_EQ(panel.horizontalFoldSound.key, "fold");
    EXPECT_EQ(panel.horizontalUnfoldSound.key, "unfold");
    EXPECT_TRUE(panel.verticalFoldSound.key.empty());
    EXPECT_TRUE(panel.verticalUnfoldSound.key.empty());

    auto pushable = Instantiate(
        Node("Pushable").Add<platform::gui::RectTransform>().Add<PushableComponent>([](PushableComponent& p) {
            p.isFoldedAtStart = true;
        }));
    auto& own = *pushable->GetComponent<PushableComponent>();
    // Unfold() on a pushable panel has no effect of its own: after a full second it is still
    // folded, has no animation and is not on the stack.
    own.Unfold();
    Advance(1.0);
    EXPECT_TRUE(own.isFolded);
    EXPECT_FALSE(own.foldAnimation);
    EXPECT_EQ(BackKey().Count(), 0u);
}

TEST_F(FoldPanelTest, ScreenshotsFoldedAndUnfolded)
{
    auto& panel = Panel(true, BasePushComponent::TweenOrder::FIRST_VERTICAL);
    Advance(0.1);
    auto folded = testsupport::ScreenShot::Take(driver, "fold_panel_folded.png");
    const int foldedHeight = folded.Box("Screen/Card").Height();
    // The folded anchors cover 0.15 - 0.05 = 0.1 of a picture 960 pixels tall, so about 96. The 3
    // leaves room for rounding.
    EXPECT_NEAR(foldedHeight, 960 * 0.1f, 3);
    EXPECT_GT(folded.ShareNear("Screen/Card", Palette::DARK_SLATE), 0.5f);
    EXPECT_GT(folded.CountNear("Screen/Card", Palette::WHITE, 60), 100) << "its folded caption";

    panel.Unfold();
    Advance(1.0);
    auto open = testsupport::ScreenShot::Take(driver, "fold_panel_unfolded.png");
    // Unfolded it is 0.6 - 0.05 = 0.55 of 960, so about 528. The horizontal anchors run from 0 to
    // 1, hence the full width of 540.
    EXPECT_NEAR(open.Box("Screen/Card").Height(), 960 * 0.55f, 3);
    EXPECT_NEAR(open.Box("Screen/Card").Width(), 540, 2);
    EXPECT_TRUE(open.Uncovered("Screen/Card"));
    // Both captions are stretched over the same card, so they would overlap if the folded one did
    // not disappear.
    EXPECT_EQ(driver.Visible("Screen/Card/Folded"), false);
    EXPECT_EQ(driver.Visible("Screen/Card/Unfolded"), true);
}

} // namespace
