#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/GridLayout.h"
#include "platform/gui/LinearLayout.h"

namespace platform::gui {
namespace {

using math::Rect;
using math::Vec2;

LayoutItem Item(math::Vec2 min, math::Vec2 preferred, math::Vec2 flexible = {}, math::Vec2 current = {})
{
    return {min, preferred, flexible, current};
}

TEST(LinearLayoutTest, HorizontalSharesSpaceByPreferredThenFlexible)
{
    LinearLayout row;
    row.padding = {10, 10, 5, 5};
    row.spacing = 10;
    row.expandWidth = false;
    row.expandHeight = false;
    std::vector<LayoutItem> items = {Item({20, 10}, {50, 20}), Item({20, 10}, {50, 40}, {1, 0})};

    // Room for more than preferred: the one flexible child takes all of the surplus.
    auto wide = row.Arrange(items, {300, 60});
    EXPECT_EQ(wide[0], (math::Rect{10, 5, 50, 20}));
    EXPECT_EQ(wide[1], (math::Rect{70, 5, 220, 40}));

    // Between min and preferred: both shrink by the same fraction of their span.
    auto tight = row.Arrange(items, {75, 60});
    EXPECT_FLOAT_EQ(tight[0].width, 22.5f);
    EXPECT_FLOAT_EQ(tight[1].x, 42.5f);

    LayoutItem total = row.Measure(items);
    EXPECT_EQ(total.min, (math::Vec2{70, 20}));
    EXPECT_EQ(total.preferred, (math::Vec2{130, 50}));
}

TEST(LinearLayoutTest, VerticalAlignsAndExpands)
{
    LinearLayout column;
    column.vertical = true;
    column.spacing = 5;
    column.childAlignment = Alignment::LOWER_RIGHT;
    column.expandWidth = false;
    column.expandHeight = false;
    std::vector<LayoutItem> items = {Item({0, 0}, {40, 20}), Item({0, 0}, {60, 30})};
    auto packed = column.Arrange(items, {100, 100});
    // Nothing flexible: the stack keeps its preferred sizes and sits at the lower right.
    EXPECT_EQ(packed[0], (math::Rect{60, 45, 40, 20}));
    EXPECT_EQ(packed[1], (math::Rect{40, 70, 60, 30}));

    column.expandHeight = true;
    column.expandWidth = true;
    auto expanded = column.Arrange(items, {100, 105});
    EXPECT_EQ(expanded[0], (math::Rect{0, 0, 100, 45}));
    EXPECT_EQ(expanded[1], (math::Rect{0, 50, 100, 55}));
}

TEST(LinearLayoutTest, UncontrolledChildKeepsItsSizeInsideItsSlot)
{
    LinearLayout row;
    row.controlWidth = false;
    row.controlHeight = false;
    row.childAlignment = Alignment::MIDDLE_CENTER;
    std::vector<LayoutItem> items = {Item({}, {}, {}, {30, 10}), Item({}, {}, {}, {10, 20})};
    auto placed = row.Arrange(items, {100, 40});
    // Expanding shares the 60 of surplus equally (slots of 60 and 40); children stay centred.
    EXPECT_EQ(placed[0], (math::Rect{15, 15, 30, 10}));
    EXPECT_EQ(placed[1], (math::Rect{75, 10, 10, 20}));
}

TEST(GridLayoutTest, FillsRowsAndAligns)
{
    GridLayout grid;
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    grid.padding = {5, 5, 5, 5};
    auto flexible = grid.Arrange(5, {340, 300});
    // 340 wide fits three columns of 100 with two gaps of 10 after the padding.
    EXPECT_EQ(flexible[2], (math::Rect{225, 5, 100, 50}));
    EXPECT_EQ(flexible[3], (math::Rect{5, 65, 100, 50}));
    EXPECT_FLOAT_EQ(grid.Measure(5, 340).min.y, 120.0f);

    grid.constraint = GridLayout::Constraint::FIXED_COLUMN_COUNT;
    grid.constraintCount = 2;
    grid.childAlignment = Alignment::UPPER_CENTER;
    auto fixed = grid.Arrange(3, {340, 300});
    EXPECT_EQ(fixed[0], (math::Rect{65, 5, 100, 50}));
    EXPECT_EQ(fixed[2], (math::Rect{65, 65, 100, 50}));

    grid.startAxis = GridLayout::StartAxis::VERTICAL;
    grid.constraint = GridLayout::Constraint::FIXED_ROW_COUNT;
    auto columns = grid.Arrange(3, {340, 300});
    EXPECT_EQ(columns[1], (math::Rect{65, 65, 100, 50}));
    EXPECT_EQ(columns[2], (math::Rect{175, 5, 100, 50}));
}

} // namespace
} // namespace platform::gui
