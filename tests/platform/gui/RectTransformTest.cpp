/*
 * Checks where rectangles end up on screen, how screen points map back into them, and how little
 * is recomputed after a change. Each test builds a small widget tree through the fixture, looks up
 * rectangles by path and compares world rectangles worked out by hand, with y growing upwards.
 * World rectangles are cached, so the counting test must read the whole tree once before it
 * records its starting counts. Screen size is shared state that the tests set themselves when they
 * need something other than 1080 by 1920.
 */
#include "GuiFixture.h"

#include "platform/gui/Canvas.h"
#include "platform/gui/RectTransform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::gui {
namespace {

using math::Rect;
using math::Vec2;

class RectTransformTest : public GuiFixture {};

TEST_F(RectTransformTest, WorldRectanglesFollowNestedAnchorsAndCanvasScale)
{
    auto root = Build(ui::Screen("Canvas",
        {
            ui::Box("Panel", ui::Stretch(100, 100, 100, 100),
                {
                    ui::Box("Header", ui::TopBand(50),
                        {
                            ui::Box("Right", ui::Stretch(440, 0, 0, 0)),
                        }),
                    ui::Box("Corner", ui::At(Alignment::LOWER_RIGHT, 40, 20, -10, 10)),
                }),
        }));
    // The panel spans x 100 to 980 and y 100 to 1820 on a 1080 by 1920 screen. The header is its
    // top 50 units, so it starts at y 1770, and a left inset of 440 gives x 540 and leaves a width
    // of 440.
    EXPECT_EQ(ui::Part<RectTransform>(*root, "Panel/Header/Right")->WorldRect(), (math::Rect{540, 1770, 440, 50}));
    // The right edge is 980 - 10 = 970, so a box 40 wide starts at 930; the bottom is 100 + 10 =
    // 110.
    EXPECT_EQ(ui::Part<RectTransform>(*root, "Panel/Corner")->WorldRect(), (math::Rect{930, 110, 40, 20}));

    // Half the screen height: the canvas scales everything by a half, stretching follows.
    Screen::SetSize({540, 960});
    EXPECT_EQ(ui::Part<RectTransform>(*root, "Panel/Header/Right")->WorldRect(), (math::Rect{270, 885, 220, 25}));
    auto corner = ui::Part<RectTransform>(*root, "Panel/Corner");
    // Size is in the canvas's own units, so the scale of a half leaves it at 40 by 20 while the
    // world rectangle shrinks.
    EXPECT_EQ(corner->Size(), (math::Vec2{40, 20}));

    // Re-parenting moves a rectangle into its new parent's space.
    corner->GetGameObject().SetParent(root->Find("Panel/Header"));
    // The anchors and offsets are kept and now apply to the header: unscaled, x is 980 - 50 = 930
    // and y is 1770 + 10 = 1780, and both are halved.
    EXPECT_EQ(corner->WorldRect(), (math::Rect{465, 890, 20, 10}));
}

TEST_F(RectTransformTest, ScreenPointsProjectThroughRotationAndScale)
{
    auto root = Build(ui::Screen("Canvas", {ui::Box("Card", ui::Centered(200, 100, 0, 0))}));
    // The card is centred on screen point (540, 960), with half extents of 100 and 50 in its own
    // units.
    auto card = ui::Part<RectTransform>(*root, "Card");
    card->SetLocalRotation(90);
    card->SetLocalScale({2, 1});
    struct Case {
        math::Vec2 screen;
        math::Vec2 local;
        bool inside;
    };
    // Scaled 2x across then turned a quarter: the card's right edge points up the screen.
    const Case cases[] = {
        {{540, 960}, {0, 0}, true},
        {{540, 1060}, {50, 0}, true},
        {{540, 1159}, {99.5f, 0}, true},
        {{540, 1170}, {105, 0}, false},
        {{500, 960}, {0, 40}, true},
        {{480, 960}, {0, 60}, false},
    };
    for (const Case& c : cases) {
        math::Vec2 local;
        ASSERT_TRUE(card->ScreenPointToLocal(c.screen, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(local.y, c.local.y, 1e-3) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(card->ContainsScreenPoint(c.screen), c.inside) << c.screen.x << "," << c.screen.y;
    }
    // A zero scale flattens the card to a line, so no inverse exists and the call must report
    // failure instead of giving a point.
    card->SetLocalScale({0, 1});
    math::Vec2 ignored;
    EXPECT_FALSE(card->ScreenPointToLocal({540, 960}, ignored));
}

// Reads every rectangle of the tree, as a frame's drawing does.
void ReadAll(engine::GameObject& object)
{
    // The result is thrown away: the read is made for its side effect, which is to bring the
    // cached rectangle up to date.
    if (auto rect = object.GetComponent<RectTransform>()) (void)rect->WorldRect();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (auto child = object.GetChild(i)) ReadAll(*child);
    }
}

TEST_F(RectTransformTest, AChangeRecomputesOnlyTheSubtreeItMoved)
{
    auto root = Build(ui::Screen("Canvas",
        {
            ui::Box("Moved", ui::Centered(400, 200, 0, 300), {ui::Box("Inner", ui::Stretch(10, 10, 10, 10))}),
            ui::Box("Still", ui::Centered(400, 200, 0, -300), {ui::Box("Inner", ui::Stretch(10, 10, 10, 10))}),
        }));
    ReadAll(*root);
    auto count = [&](const char* path) { return ui::Part<RectTransform>(*root, path)->Recomputations(); };
    const char* paths[] = {"Moved", "Moved/Inner", "Still", "Still/Inner"};
    auto counts = [&] {
        std::vector<std::uint64_t> all;
        for (const char* path : paths) all.push_back(count(path));
        return all;
    };
    auto moved = ui::Part<RectTransform>(*root, "Moved");
    auto inner = ui::Part<RectTransform>(*root, "Moved/Inner");
    // Taken after the first full read, so the first computation of each rectangle is not charged
    // to any step.
    const auto start = counts();
    const math::Rect stillInner = ui::Part<RectTransform>(*root, "Still/Inner")->WorldRect();

    struct Step {
        const char* what;
        std::function<void()> change;
        math::Rect inner;
        // Recomputations it costs the moved box and its child.
        std::uint64_t movedCost;
        std::uint64_t innerCost;
    };
    // The steps build on each other: the size change starts from the box already moved by 40,
    // which gives a left edge of 580 - 300 = 280 and an inner edge of 290.
    const Step steps[] = {
        {"nothing", [] {}, {350, 1170, 380, 180}, 0, 0},
        {"the same position again",
            [&] {
                moved->SetAnchoredPosition({0, 300});
            },
            {350, 1170, 380, 180}, 0, 0},
        {"a move",
            [&] {
                moved->SetAnchoredPosition({40, 300});
            },
            {390, 1170, 380, 180}, 1, 1},
        {"a parent's size reaching its stretched child",
            [&] {
                moved->SetSizeDelta({600, 200});
            },
            {290, 1170, 580, 180}, 1, 1},
        {"the child alone",
            [&] {
                inner->SetOffsetMin({20, 10});
            },
            {300, 1170, 570, 180}, 0, 1},
    };
    // Costs add up over the steps. Entries 2 and 3, the sibling and its child, are never raised,
    // so one needless recomputation there fails the comparison.
    auto expected = start;
    for (const Step& step : steps) {
        step.change();
        ReadAll(*root);
        EXPECT_EQ(inner->WorldRect(), step.inner) << step.what;
        expected[0] += step.movedCost;
        expected[1] += step.innerCost;
        EXPECT_EQ(counts(), expected) << "recomputed after " << step.what << ": moved, its child, sibling, its child";
    }
    EXPECT_EQ(ui::Part<RectTransform>(*root, "Still/Inner")->WorldRect(), stillInner);
}

TEST_F(RectTransformTest, ScreenAndCanvasScaleChangesReachEveryRectangle)
{
    auto root = Build(ui::Screen("Canvas", {ui::Box("Panel", ui::Centered(200, 100, 0, 0))}));
    auto panel = ui::Part<RectTransform>(*root, "Panel");
    ASSERT_EQ(panel->WorldRect(), (math::Rect{440, 910, 200, 100}));

    // Only the width halves. The scale stays 1920 / 1920 = 1 and the centre moves to x 270, so the
    // left edge is 270 - 100 = 170.
    Screen::SetSize({540, 1920});
    EXPECT_EQ(panel->WorldRect(), (math::Rect{170, 910, 200, 100})) << "fits the height: the scale stays one";

    // The scale fields are plain members: the layout pass of the next frame applies them.
    root->GetComponent<Canvas>()->matchWidthOrHeight = 0.0f;
    // Writing the plain field notifies nothing, so without this pass the rectangle would not be
    // known to be out of date.
    LayoutRebuilder::RebuildAll();
    // The scale is now 540 / 1080 = 0.5: a 100 by 50 box around (270, 960).
    EXPECT_EQ(panel->WorldRect(), (math::Rect{220, 935, 100, 50})) << "fits the width: everything halves";
}

} // namespace
} // namespace platform::gui
