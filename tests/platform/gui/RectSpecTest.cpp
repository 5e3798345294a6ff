/*
 * Checks the arithmetic that places a rectangle in its parent from anchors, pivot, position and
 * size delta. The anchors pick a region of the parent, the size delta is added to that region's
 * size, and the pivot says which point of the result the position moves. The tests cover single
 * placements, the offset setters and a chain of nested parents.
 */
#include <gtest/gtest.h>

#include "platform/gui/RectSpec.h"

namespace platform::gui {
namespace {

using math::Rect;
using math::Vec2;

struct Case {
    const char* name;
    RectSpec spec;
    math::Rect parent;
    math::Rect expected;
};

RectSpec Make(math::Vec2 anchorMin, math::Vec2 anchorMax, math::Vec2 pivot, math::Vec2 position, math::Vec2 sizeDelta)
{
    return {anchorMin, anchorMax, pivot, position, sizeDelta};
}

TEST(RectSpecTest, PlacesRectangleInParent)
{
    // The origin is off zero, so a result that ignored the parent's own position would not match.
    // For the margins case, 100 by 200 plus (-20, -40) gives 80 by 160, centred on 0, 0. The top
    // band hangs from y 100 and is 30 high, so it starts at 70.
    const math::Rect parent{-50, -100, 100, 200};
    const Case cases[] = {
        {"centred", Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {20, 10}), parent, {-10, -5, 20, 10}},
        {"moved centre", Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {5, -5}, {20, 10}), parent, {-5, -10, 20, 10}},
        {"bottom-left pivot", Make({.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {20, 10}), parent, {0, 0, 20, 10}},
        {"top-right corner", Make({1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 10}), parent, {30, 90, 20, 10}},
        {"full stretch", Make({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}), parent, parent},
        {"stretch with margins", Make({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}), parent, {-40, -80, 80, 160}},
        {"horizontal band at top", Make({0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 30}), parent, {-50, 70, 100, 30}},
        {"lower half", Make({0, 0}, {1, .5f}, {.5f, .5f}, {0, 0}, {0, 0}), parent, {-50, -100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.spec.InParent(c.parent), c.expected);
        math::Rect local = c.spec.LocalRect(c.parent);
        EXPECT_EQ(local.Size(), c.expected.Size());
        // The local rectangle is centred on the pivot: its origin sits at size * pivot.
        EXPECT_EQ(math::Vec2{} - local.Min(), c.expected.Size() * c.spec.pivot);
    }
}

TEST(RectSpecTest, OffsetsRoundTripWithAnyPivot)
{
    for (math::Vec2 pivot : {math::Vec2{0, 0}, math::Vec2{.5f, .5f}, math::Vec2{1, .25f}}) {
        RectSpec spec = Make({0, 0}, {1, 1}, pivot, {0, 0}, {0, 0});
        // Both offsets are read only after both are set, so setting the second must leave the
        // first alone, wherever the pivot is.
        spec.SetOffsetMin({10, 20});
        spec.SetOffsetMax({-30, -40});
        EXPECT_EQ(spec.OffsetMin(), (math::Vec2{10, 20}));
        EXPECT_EQ(spec.OffsetMax(), (math::Vec2{-30, -40}));
        // Width 200 - 10 - 30 = 160, height 100 - 20 - 40 = 40.
        EXPECT_EQ(spec.InParent({0, 0, 200, 100}), (math::Rect{10, 20, 160, 40}));
    }
    // The margins are left, bottom, right and top: 10 - 1 - 3 = 6 wide and 10 - 2 - 4 = 4 high.
    EXPECT_EQ(RectSpec::Stretch(1, 2, 3, 4).InParent({0, 0, 10, 10}), (math::Rect{1, 2, 6, 4}));
}

TEST(RectSpecTest, NestedStretchFollowsEveryAncestor)
{
    // A screen, a panel inset by 100 on each side, a header band 50 high at the panel's top,
    // and a label filling the header's right half.
    math::Rect screen{0, 0, 1080, 1920};
    // Each result is the parent of the next call, and all stay in screen coordinates. The panel's
    // top is 100 + 1720 = 1820, so the header starts at 1770; the label starts halfway across it,
    // at 100 + 440 = 540.
    math::Rect panel = RectSpec::Stretch(100, 100, 100, 100).InParent(screen);
    math::Rect header = Make({0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 50}).InParent(panel);
    math::Rect label = Make({.5f, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}).InParent(header);
    EXPECT_EQ(panel, (math::Rect{100, 100, 880, 1720}));
    EXPECT_EQ(header, (math::Rect{100, 1770, 880, 50}));
    EXPECT_EQ(label, (math::Rect{540, 1770, 440, 50}));
}

} // namespace
} // namespace platform::gui
