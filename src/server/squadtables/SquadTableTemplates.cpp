#include "server/squadtables/SquadTableTemplates.h"

#include "core/text/LocalizedText.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/Ui.h"
#include "server/squadtables/PlayerAlignementTableRowView.h"
#include "server/squadtables/PlayerTableFiller.h"
#include "ui/tables/TableHeaderSortButton.h"
#include "ui/tables/TableRowType.h"
#include "ui/tables/TableView.h"
#include "ui/tables/TextLineSeparatorTableRowView.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using SortType = TableRowData::SortType;
namespace ui = platform::gui::ui;

namespace {

using Parts = SquadTableTemplates;

// The columns' left edges and widths, shared by the header and the rows; the name takes what
// the others leave.
struct Column {
    const char* name;
    const char* key;
    const char* english;
    SortType sortBy;
    float left;
    float width;
};
constexpr float NAME_LEFT = 190;
constexpr float RIGHT_COLUMNS = 470;
const Column LOOKS[] = {
    {Parts::COLUMNS[0], "squad_column_position", "Pos", SortType::POSITION_IN_FIELD, 10, 90},
    {Parts::COLUMNS[1], "squad_column_dorsal", "No", SortType::DORSAL, 100, 80},
    {Parts::COLUMNS[2], "squad_column_name", "Name", SortType::NAME, NAME_LEFT, 0},
    {Parts::COLUMNS[3], "squad_column_quality", "Qual", SortType::QUALITY, -RIGHT_COLUMNS, 110},
    {Parts::COLUMNS[4], "squad_column_condition", "Cond", SortType::CONDITION, -RIGHT_COLUMNS + 110, 120},
    {Parts::COLUMNS[5], "squad_column_moral", "Mor", SortType::MORAL, -RIGHT_COLUMNS + 230, 100},
};

// A column's rectangle in a row of the list's width.
platform::gui::RectSpec Cell(const Column& column)
{
    if (column.width == 0) return ui::Stretch(NAME_LEFT, 0, RIGHT_COLUMNS + 10, 0);
    if (column.left >= 0) return ui::At(Alignment::MIDDLE_LEFT, column.width, Parts::ROW_HEIGHT, column.left, 0);
    return ui::At(Alignment::MIDDLE_RIGHT, column.width, Parts::ROW_HEIGHT, column.left + column.width, 0);
}

Node Text(const Column& column, float size, platform::render::Color color)
{
    const Alignment align = column.width == 0 ? Alignment::MIDDLE_LEFT : Alignment::MIDDLE_CENTER;
    return ui::Text(column.name, Cell(column), "", size, color, align);
}

Template PlayerRow()
{
    Node contract = ui::Box("Contract", ui::At(Alignment::MIDDLE_RIGHT, 130, Parts::ROW_HEIGHT, -10, 0),
        {
            ui::Text(ui::Leaf(Parts::ROW_CONTRACT_YEARS), ui::Stretch(), "", Sizes::DETAIL_TEXT, Palette::SLATE),
            ui::Text(ui::Leaf(Parts::ROW_LAST_YEAR_ALERT), ui::Stretch(), "!", Sizes::ROW_TITLE_TEXT, Palette::ACTION)
                .Inactive(),
            ui::Text(ui::Leaf(Parts::ROW_EXPIRED_ALERT), ui::Stretch(), "X", Sizes::ROW_TITLE_TEXT, Palette::UNFOLLOW)
                .Inactive(),
        });
    Node row = ui::Panel(Parts::PLAYER_ROW, ui::Size(0, Parts::ROW_HEIGHT), Palette::ROW,
        {
            Text(LOOKS[0], Sizes::DETAIL_TEXT, Palette::SLATE),
            Text(LOOKS[1], Sizes::LABEL_TEXT, Palette::INK),
            Text(LOOKS[2], Sizes::LABEL_TEXT, Palette::INK),
            Text(LOOKS[3], Sizes::LABEL_TEXT, Palette::ACTION),
            Text(LOOKS[4], Sizes::DETAIL_TEXT, Palette::INK),
            Text(LOOKS[5], Sizes::DETAIL_TEXT, Palette::INK),
            contract,
        });
    row.Add<PlayerAlignementTableRowView>([](PlayerAlignementTableRowView& v) {
        v.playerAvailableToPlayColor = Palette::INK;
        v.playerUnavailableToPlayColor = Palette::UNFOLLOW;
    });
    return row;
}

Template SeparatorRow()
{
    Node row = ui::Panel(Parts::SEPARATOR_ROW, ui::Size(0, Parts::ROW_HEIGHT), Palette::DARK_SLATE,
        {ui::Text(TextLineSeparatorTableRowView::LABEL, ui::Stretch(20, 0, 20, 0), "", Sizes::LABEL_TEXT,
            Palette::LIGHT_INK, Alignment::MIDDLE_LEFT)});
    row.Add<TextLineSeparatorTableRowView>();
    return row;
}

Node HeaderButton(const Column& column)
{
    Node button = ui::ButtonNode(column.name, Cell(column), "", Palette::ACTION,
        {ui::Text("Caption", ui::Stretch(), LocalizedText::Get(column.key, column.english), Sizes::CAPTION_TEXT,
            Palette::WHITE)});
    button.Add<TableHeaderSortButton>([sortBy = column.sortBy](TableHeaderSortButton& b) { b.sortingBy = sortBy; });
    return button;
}

} // namespace

Node SquadTableTemplates::SquadList()
{
    Node header = ui::Panel(HEADER, ui::TopBand(HEADER_HEIGHT), Palette::ACTION,
        {HeaderButton(LOOKS[0]), HeaderButton(LOOKS[1]), HeaderButton(LOOKS[2]), HeaderButton(LOOKS[3]),
            HeaderButton(LOOKS[4]), HeaderButton(LOOKS[5])});
    Node table = ui::RecyclingColumn(TABLE, ui::Stretch(0, 0, 0, HEADER_HEIGHT + 6), 2);
    table.Add<TableView>([](TableView& t) {
        t.cellViewTemplates.SetCellOfType(TableRowType::PlayerAlignementTableRowData, PlayerRow());
        t.cellViewTemplates.SetCellOfType(TableRowType::TextLineSeparatorTableData, SeparatorRow());
    });
    table.Add<PlayerTableFiller>();
    Node list = ui::Box(SQUAD_LIST, ui::Stretch(20, 20, 20, Sizes::TITLE_BAND + 10), {header, table});
    return list;
}
