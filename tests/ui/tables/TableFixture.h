/*
 * Supplies table tests with sortable rows, views that draw them, templates and helpers that read
 * the result. A row's type selects the template registered in TableScreen, and the view made from
 * it draws from its row data. Sorting runs through CompareData, where GroupOf keeps separators and
 * their players together whatever the sort. Shown and PathOfRow look at the views on the screen,
 * while Names reads the data behind them, so a test can compare the two.
 */
#pragma once

#include "support/ScreenDriver.h"
#include "support/UiFixture.h"

#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RecyclingList.h"
#include "platform/gui/Ui.h"
#include "ui/tables/HeaderTableRowView.h"
#include "ui/tables/TableRowData.h"
#include "ui/tables/TableRowView.h"
#include "ui/tables/TableView.h"
#include "ui/tables/TextLineSeparatorTableRowData.h"
#include "ui/tables/TextLineSeparatorTableRowView.h"

#include <memory>
#include <string>
#include <vector>

namespace tabletest {

namespace ui = platform::gui::ui;

// A player-like row: a name and a quality, sorted by either; `group` places it after the
// separator of its group.
class PlayerLikeRow : public TableRowData {
public:
    // The default height equals that of the row template. Another value lets a test mix rows of
    // different heights.
    PlayerLikeRow(std::string name, int quality, int group = 0, float height = 91.0f)
        : name(std::move(name)), quality(quality), group(group), height(height)
    {
        // Has to be the type under which TableScreen registers the player template, or the row
        // would not get its view.
        rowType = TableRowType::PlayerTableRowData;
    }

    std::string name;
    int quality;
    int group;
    float height;

    float GetHeight() const override { return height; }
    int CompareData(const TableRowData& other, SortType sortBy, bool descending) const override;
};

// A separator that heads its group of player-like rows.
class GroupSeparatorRow : public TextLineSeparatorTableRowData {
public:
    GroupSeparatorRow(std::string key, int group) : TextLineSeparatorTableRowData(std::move(key)), group(group) {}
    int group;
    int CompareData(const TableRowData& other, SortType sortBy, bool descending) const override;
};

// Gives each group two neighbouring places: group 0 has its separator at 0 and its players at 1,
// group 1 has them at 2 and 3. Other rows get -1 and so come before group 0.
inline int GroupOf(const TableRowData& row)
{
    if (auto* player = dynamic_cast<const PlayerLikeRow*>(&row)) return player->group * 2 + 1;
    if (auto* separator = dynamic_cast<const GroupSeparatorRow*>(&row)) return separator->group * 2;
    return -1;
}

inline int PlayerLikeRow::CompareData(const TableRowData& other, SortType sortBy, bool descending) const
{
    // The group decides first and ignores `descending`, so reversing the sort turns the players
    // round within their group and leaves the separators at its head.
    const int groups = GroupOf(*this) - GroupOf(other);
    // The type check also protects the cast below: a player in group -1 would have place -1 too,
    // the same as a row of another kind.
    if (groups != 0 || !dynamic_cast<const PlayerLikeRow*>(&other)) return groups;
    const auto& player = static_cast<const PlayerLikeRow&>(other);
    int order = 0;
    // Any other sort type leaves the order at 0, which makes players of one group equal.
    if (sortBy == SortType::NAME) order = name.compare(player.name);
    if (sortBy == SortType::QUALITY) order = quality - player.quality;
    return descending ? -order : order;
}

inline int GroupSeparatorRow::CompareData(const TableRowData& other, SortType, bool) const
{
    // Sort type and direction play no part, so a separator keeps its place in every sort.
    return GroupOf(*this) - GroupOf(other);
}

// Draws its row's name, and its cell index after it.
class PlayerLikeRowView : public TableRowView {
public:
    // Counts the calls of UpdateUI, so a test can tell a view that was drawn again from one left
    // alone.
    int draws = 0;
    int drawnIndex = -1;

    void UpdateUI(int cellIndex) override
    {
        // Counted even if the label or a fitting row is missing and no text is set.
        ++draws;
        drawnIndex = cellIndex;
        auto label = ui::Part<platform::gui::Label>(GetGameObject(), "Name");
        // Null when the view holds no row or one of another kind; the label then keeps its text.
        auto* row = dynamic_cast<PlayerLikeRow*>(rowData.get());
        // A row "Ann" of quality 7 shows as "Ann  7", with two spaces, which is what Shown returns
        // for it.
        if (label && row) label->SetText(row->name + "  " + std::to_string(row->quality));
    }
};

inline platform::engine::Template PlayerRowTemplate()
{
    // The label starts empty and is filled by the view, which finds it by the name "Name".
    platform::engine::Node row = ui::Panel("PlayerRow", ui::Size(0, 91), Palette::ROW,
        {ui::Text("Name", ui::Stretch(20, 0, 20, 0), "", 34, Palette::INK, platform::gui::Alignment::MIDDLE_LEFT)});
    row.Add<PlayerLikeRowView>();
    return row;
}

inline platform::engine::Template SeparatorTemplate()
{
    // The label takes its name from the view's own constant, so the two cannot drift apart; the
    // header template does the same.
    platform::engine::Node row = ui::Panel("Separator", ui::Size(0, 91), Palette::DARK_SLATE,
        {ui::Text(TextLineSeparatorTableRowView::LABEL, ui::Stretch(20, 0, 20, 0), "", 34, Palette::WHITE)});
    row.Add<TextLineSeparatorTableRowView>();
    return row;
}

inline platform::engine::Template HeaderTemplate()
{
    platform::engine::Node row = ui::Panel("Header", ui::Size(0, 60), Palette::ACTION,
        {ui::Text(HeaderTableRowView::HEADER_TEXT, ui::Stretch(), "", 30, Palette::WHITE)});
    row.Add<HeaderTableRowView>();
    return row;
}

// A full-screen table below a band of `top` units, with templates for the three row kinds.
inline platform::engine::Node TableScreen(float top = 0.0f)
{
    // Only the last inset is set, so the table fills the screen except for the band above it.
    platform::engine::Node table = ui::RecyclingColumn("Table", ui::Stretch(0, 0, 0, top), 0);
    table.Add<TableView>([](TableView& t) {
        t.cellViewTemplates.SetCellOfType(TableRowType::PlayerTableRowData, PlayerRowTemplate());
        t.cellViewTemplates.SetCellOfType(TableRowType::TextLineSeparatorTableData, SeparatorTemplate());
        t.cellViewTemplates.SetCellOfType(TableRowType::HeaderTableRowData, HeaderTemplate());
    });
    return ui::Screen("Screen", {table});
}

// The text a row view's label shows; row views share their names, so a path cannot tell them apart.
inline std::string Shown(const platform::engine::Component& view, const char* label = "Name")
{
    auto text = ui::Part<platform::gui::Label>(view.GetGameObject(), label);
    // A missing label gives a text of its own, so it cannot be mistaken for an empty one.
    return text ? text->Text() : "<no label>";
}

// The driver's path of a row view, with its place among the rows of the same name.
inline std::string PathOfRow(const platform::engine::Component& view)
{
    // Counts the siblings of the same name before the row: among PlayerRow, Separator, PlayerRow
    // the last is "PlayerRow[1]". The view needs a parent, whose path begins the result. The index
    // follows the order of the children, so ask again after the list has changed.
    const auto& row = view.GetGameObject();
    auto parent = row.Parent();
    std::size_t before = 0;
    for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i) {
        auto child = parent->GetChild(i);
        if (child.Get() == &row) break;
        if (child && child->Name() == row.Name()) ++before;
    }
    return testsupport::ScreenDriver::PathOf(*parent) + "/" + row.Name() + "[" + std::to_string(before) + "]";
}

inline std::vector<std::string> Names(const TableView& table)
{
    std::vector<std::string> names;
    // The table must have its data by now. Rows that are neither players nor separators are
    // skipped, so positions in the result can differ from those in the table.
    for (const auto& row : *table.TableData) {
        if (auto* player = dynamic_cast<PlayerLikeRow*>(row.get())) names.push_back(player->name);
        // The bar sets separators apart from players, and the key is used instead of the shown
        // text, so the result does not depend on the language.
        if (auto* separator = dynamic_cast<TextLineSeparatorTableRowData*>(row.get()))
            names.push_back("|" + separator->LocalizationKey);
    }
    return names;
}

} // namespace tabletest
