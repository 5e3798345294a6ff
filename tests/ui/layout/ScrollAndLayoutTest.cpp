/*
 * Checks small layout and scroll components: a fader and a position checker that listen to a list,
 * a grid that places its children by anchors, a component that acts on a change of parent, and a
 * fitter that limits a panel's width. The tests build their own objects, let layout or frames run
 * where needed, and compare colours, anchors, offsets and scale with numbers worked out by hand.
 * Scroll positions are normalized, with 1 at the top and 0 at the bottom.
 */
#include "support/LogAssertions.h"
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Ui.h"
#include "ui/layout/AvoidChangeScaleOnParentChange.h"
#include "ui/layout/MaxParentFitter.h"
#include "ui/layout/ResponsiveGridLayout.h"
#include "ui/layout/ScrollPositionChecker.h"
#include "ui/layout/ScrollPositionFader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using platform::engine::GameObject;
using platform::engine::Instantiate;
using platform::engine::Node;
using platform::engine::Ref;
using platform::math::Vec2;
namespace ui = platform::gui::ui;

namespace {

using ScrollAndLayoutTest = UiFixture;

// A list three screens tall with a fader and a checker on it.
Ref<GameObject> ScrolledList()
{
    return Instantiate(platform::engine::Template([](GameObject& root) {
        ui::Screen("Screen",
            {
                ui::ScrollColumn(
                    "List", ui::Stretch(), 0, {ui::Preferred(ui::Box("Tall", ui::Size(0, 5760)), -1, 5760)}),
                ui::Picture("Shade", ui::TopBand(100), ""),
            })
            .BuildInto(root);
        auto list = root.Find("List")->GetComponent<platform::gui::ScrollView>();
        auto& fader = root.AddComponent<ScrollPositionFader>();
        fader.scrollToListen = list;
        fader.imageToFade = root.Find("Shade")->GetComponent<platform::gui::Image>();
        // The scale runs backwards: position 1 gives alpha 0 and position 0 gives full alpha. A
        // position of 0.75 gives 0.25 of 255, which is 63.75 and rounds to 64.
        fader.alpha0AtYPostition = 1.0f;
        fader.alpha1AtYPostition = 0.0f;
        auto& checker = root.AddComponent<ScrollPositionChecker>();
        checker.scrollToListen = list;
        checker.positionChecks.push_back({0.1f, ScrollPositionChecker::PositionCheck::ComparisonType::LESS_THAN});
    }));
}

TEST_F(ScrollAndLayoutTest, TheFaderFollowsTheScrollAndTheCheckerActsOnEveryPositionBelowItsThreshold)
{
    auto screen = ScrolledList();
    platform::gui::LayoutRebuilder::RebuildAll();
    auto& list = driver.Part<platform::gui::ScrollView>("Screen/List");
    auto& fader = *screen->GetComponent<ScrollPositionFader>();
    auto& checker = *screen->GetComponent<ScrollPositionChecker>();
    int acted = 0;
    // Added before the first frame, so an action set off while the list starts up would be counted
    // as well and break the check for 0.
    checker.positionChecks[0].ActionToPerform->AddListener(checker, [&] { ++acted; });
    Frame();
    Frame();
    // At the top (1) the shade is clear; it darkens towards the bottom and stays within 0 and 1.
    EXPECT_EQ(fader.imageToFade->color.a, 0);
    for (const auto& [y, alpha] :
        std::vector<std::pair<float, int>>{{0.75f, 64}, {0.0f, 255}, {-0.5f, 255}, {1.5f, 0}}) {
        // Called directly, so that positions beyond the ends can be tried. Without a limit -0.5
        // would give an alpha of 1.5 and 1.5 one of -0.5; they have to stop at 255 and 0.
        fader.OnPosition({0.0f, y});
        EXPECT_EQ(fader.imageToFade->color.a, alpha) << y;
        EXPECT_EQ(fader.imageToFade->color.r, 255) << "white, whatever the tint";
    }
    // From here on the list itself moves, which shows that the fader is really listening to it.
    // Half of 255 is 127.5, hence the tolerance of 1.
    list.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(fader.imageToFade->color.a, 128, 1);
    EXPECT_EQ(acted, 0);
    // 0.05 and 0.02 both lie below the threshold of 0.1 and count; 0.3 does not, nor did 0.5
    // before.
    list.SetVerticalNormalizedPosition(0.05f);
    list.SetVerticalNormalizedPosition(0.02f);
    list.SetVerticalNormalizedPosition(0.3f);
    EXPECT_EQ(acted, 2) << "on every position below 0.1, not only the first crossing";
}

TEST_F(ScrollAndLayoutTest, AGridOfTwoByTwoFillsFourCellsAndWarnsOfTheFifthChild)
{
    // The warning is written while the grid is being instantiated, so the capture has to start
    // before that.
    testing::internal::CaptureStderr();
    auto grid = Instantiate(platform::engine::Template([](GameObject& root) {
        Node box = ui::Box("Grid", ui::Stretch());
        for (int i = 0; i < 6; ++i) box.Child(ui::Box("Child" + std::to_string(i), ui::Centered(10, 10)));
        box.BuildInto(root);
        // Child 2 takes no cell. Of the six children five are left for 2 x 2 = 4 cells, which
        // makes the one extra in the warning.
        root.GetChild(2)->AddComponent<platform::gui::LayoutElement>().ignoreLayout = true;
        auto& layout = root.AddComponent<ResponsiveGridLayout>();
        layout.columnCount = 2;
        layout.rowCount = 2;
        layout.elementsSpacing = {20, 10};
    }));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(
        LoggedOutsideProduction(log, "[Responsive Grid Layout] Found 1 extra children without ignoring layout."));
    auto rect = [&](int i) { return grid->GetChild(std::size_t(i))->GetComponent<platform::gui::RectTransform>(); };
    struct Cell {
        int child;
        Vec2 min;
        Vec2 max;
    };
    // Cells fill from left to right, top row first. Anchor y runs upwards, so the top row is 0.5
    // to 1. Child 3 gets the third cell, because the ignored child 2 does not use one up.
    for (const Cell c : {Cell{0, {0, 0.5f}, {0.5f, 1}}, Cell{1, {0.5f, 0.5f}, {1, 1}}, Cell{3, {0, 0}, {0.5f, 0.5f}},
             Cell{4, {0.5f, 0}, {1, 0.5f}}}) {
        SCOPED_TRACE(c.child);
        EXPECT_EQ(rect(c.child)->AnchorMin(), c.min);
        EXPECT_EQ(rect(c.child)->AnchorMax(), c.max);
        // Half of the spacing comes off each side of a cell: 20 and 10 turn into insets of 10 and
        // 5.
        EXPECT_EQ(rect(c.child)->OffsetMin(), (Vec2{10, 5}));
        EXPECT_EQ(rect(c.child)->OffsetMax(), (Vec2{-10, -5}));
    }
    // The ignored child and the extra one keep their own placement.
    EXPECT_EQ(rect(2)->AnchorMin(), (Vec2{0.5f, 0.5f}));
    // The 0.5, 0.5 comes from Centered() when the child was built, so the grid has not touched it.
    EXPECT_EQ(rect(5)->AnchorMin(), (Vec2{0.5f, 0.5f}));
}

TEST_F(ScrollAndLayoutTest, AMovedObjectKeepsItsOwnScale)
{
    auto a = Instantiate(Node("A").Add<platform::gui::RectTransform>());
    auto b = Instantiate(Node("B").Add<platform::gui::RectTransform>());
    // Starts out under one parent, so that moving it below is a real change from one to another.
    auto moved
        = Instantiate(Node("Moved").Add<platform::gui::RectTransform>().Add<AvoidChangeScaleOnParentChange>(), a);
    moved->GetComponent<platform::gui::RectTransform>()->SetLocalScale({2, 3});
    moved->SetParent(b);
    // The 2, 3 set by hand before the move must not survive it; an object without the component's
    // help would be expected to keep them.
    EXPECT_EQ(moved->GetComponent<platform::gui::RectTransform>()->LocalScale(), (Vec2{1, 1}));
}

TEST_F(ScrollAndLayoutTest, TheFitterCentresOnAStrictlyWiderParentAndStretchesOtherwise)
{
    struct Case {
        float parentWidth;
        bool centred;
    };
    // The limit is the maximum width plus both margins, 800 + 50 + 50 = 900. A parent of 1000 is
    // wider and gets a centred panel of 800; one of exactly 900 is not, and is stretched like 700.
    for (const Case c : {Case{1000, true}, Case{900, false}, Case{700, false}}) {
        SCOPED_TRACE(c.parentWidth);
        auto screen = Instantiate(ui::Screen("Screen",
            {ui::Box("Parent", ui::At(platform::gui::Alignment::MIDDLE_CENTER, c.parentWidth, 400),
                {ui::Box("Panel", ui::Stretch(30, 0, 30, 0)).Add<MaxParentFitter>([](MaxParentFitter& f) {
                    f.maxWidth = 800;
                    f.leftRightMargins = {50, 50};
                })})}));
        Frame();
        Advance(0.1);
        auto& panel = driver.Part<platform::gui::RectTransform>("Screen/Parent/Panel");
        if (c.centred) {
            EXPECT_EQ(panel.AnchorMin().x, 0.5f);
            EXPECT_EQ(panel.AnchorMax().x, 0.5f);
            EXPECT_FLOAT_EQ(panel.GetRect().width, 800);
            EXPECT_EQ(panel.AnchoredPosition().x, 0.0f);
        } else {
            EXPECT_EQ(panel.AnchorMin().x, 0.0f);
            EXPECT_EQ(panel.AnchorMax().x, 1.0f);
            // The insets of 30 on the left and right come from Stretch(): 900 leaves 840 and 700
            // leaves 640. The fitter's margins of 50 play no part in this width.
            EXPECT_FLOAT_EQ(panel.GetRect().width, c.parentWidth - 60) << "its own insets kept";
        }
        // The next case builds a screen of the same name and finds the panel by path, so this one
        // has to be gone first. The frame lets the destruction take effect.
        GameObject::Destroy(screen);
        Frame();
    }
}

} // namespace
