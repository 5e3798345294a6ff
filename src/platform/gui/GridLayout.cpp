/*
 * Computes where equal cells go and how much room they ask for, without touching any widget. Shape
 * turns a cell count and a width into columns and rows; Arrange trims these to what the cells
 * fill, aligns that block and places each cell, while Measure reports minimum and preferred sizes.
 * Both results rest on Shape, so a change there moves cells and sizes together.
 */
#include "platform/gui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace platform::gui {

using math::Rect;
using math::Vec2;

namespace {

// Rounds up: 7 cells in 3 columns need 3 rows.
int CeilDiv(int a, int b)
{
    return b <= 0 ? 0 : (a + b - 1) / b;
}

} // namespace

std::pair<int, int> GridLayout::Shape(int count, float width) const
{
    int columns = 1;
    int rows = 1;
    if (constraint == Constraint::FIXED_COLUMN_COUNT) {
        columns = std::max(1, constraintCount);
        rows = std::max(1, CeilDiv(count, columns));
    } else if (constraint == Constraint::FIXED_ROW_COUNT) {
        rows = std::max(1, constraintCount);
        columns = std::max(1, CeilDiv(count, rows));
    } else {
        // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing: width
        // 320, cells of 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps such an exact fit
        // from rounding down to 2.
        float inner = width - padding.Horizontal() + spacing.x + 0.001f;
        columns = std::max(1, int(std::floor(inner / (cellSize.x + spacing.x))));
        rows = std::max(1, CeilDiv(count, columns));
    }
    return {columns, rows};
}

std::vector<math::Rect> GridLayout::Arrange(int count, math::Vec2 container) const
{
    auto [columns, rows] = Shape(count, container.x);
    // Only filled columns count, so 2 cells in a 5-column grid are aligned as a block of 2.
    // Neither count falls below 1, which the divisions below need.
    int usedColumns = std::min(columns, std::max(count, 1));
    int usedRows = std::min(rows, std::max(CeilDiv(count, usedColumns), 1));
    if (startAxis == StartAxis::VERTICAL) {
        usedRows = std::min(rows, std::max(count, 1));
        usedColumns = std::min(columns, std::max(CeilDiv(count, usedRows), 1));
    }
    math::Vec2 required{float(usedColumns) * cellSize.x + float(usedColumns - 1) * spacing.x,
        float(usedRows) * cellSize.y + float(usedRows - 1) * spacing.y};
    math::Vec2 start{padding.left + (container.x - padding.Horizontal() - required.x) * AlignX(childAlignment),
        padding.top + (container.y - padding.Vertical() - required.y) * AlignDown(childAlignment)};
    std::vector<math::Rect> out;
    out.reserve(std::size_t(count));
    // With 5 cells in 3 columns and 2 rows, cell 4 lands in column 1, row 1 when filling across,
    // and in column 2, row 0 when filling down.
    for (int i = 0; i < count; ++i) {
        int column = startAxis == StartAxis::HORIZONTAL ? i % usedColumns : i / usedRows;
        int row = startAxis == StartAxis::HORIZONTAL ? i / usedColumns : i % usedRows;
        out.push_back({start.x + float(column) * (cellSize.x + spacing.x),
            start.y + float(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y});
    }
    return out;
}

LayoutItem GridLayout::Measure(int count, float width) const
{
    // A flexible grid prefers a near square: 10 cells ask for 4 columns, and its minimum is a
    // single column.
    int preferredColumns = constraint == Constraint::FLEXIBLE ? std::max(1, int(std::ceil(std::sqrt(float(count)))))
                                                              : Shape(count, width).first;
    int minColumns = constraint == Constraint::FLEXIBLE ? 1 : preferredColumns;
    auto span = [&](int cells, float cell, float gap, float pad) {
        return pad + float(cells) * cell + float(std::max(cells - 1, 0)) * gap;
    };
    // Rows follow the width given, not the preferred columns, so minimum and preferred heights are
    // equal. An empty flexible grid still measures one cell.
    int rows = Shape(count, width).second;
    LayoutItem item;
    item.min = {span(minColumns, cellSize.x, spacing.x, padding.Horizontal()),
        span(rows, cellSize.y, spacing.y, padding.Vertical())};
    item.preferred = {span(preferredColumns, cellSize.x, spacing.x, padding.Horizontal()), item.min.y};
    return item;
}

} // namespace platform::gui
