/*
 * Builds the node trees of the squad list and its related rows. One column table, LOOKS, gives the
 * header buttons and the row cells the same rectangles, so a width or offset changed there moves
 * both together. SquadList stacks the header over a recycling table and hands its TableView one
 * template for player rows and one for separators. CompactRow lays out a shorter row with offsets
 * of its own, and TeamRow turns it into a complete row by adding the view. SquadList and
 * CompactRow both call RegisterMissing before they build a tree with picture parts.
 */
#include "server/squadtables/SquadTableTemplates.h"

#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Ui.h"
#include "server/playerpictures/PlayerPictureTemplates.h"
#include "server/squadtables/PlayerAlignementTableRowView.h"
#include "server/squadtables/PlayerTableFiller.h"
#include "server/squadtables/PlayerTableRowData.h"
#include "server/squadtables/PlayerTeamTableRowView.h"
#include "server/squadtables/SquadUIAlertGlowEnabler.h"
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
    // Handed to the column's header button, which sorts the table by it.
    SortType sortBy;
    // Zero or more counts from the row's left edge, a negative value from its right edge; Cell
    // picks the anchor by this sign.
    float left;
    // Zero marks the one column that stretches between its neighbours; its left is then not read
    // by Cell.
    float width;
};
constexpr float NAME_LEFT = 190;
constexpr float RIGHT_COLUMNS = 620;
// Each left edge is the previous one plus the previous column's width, giving -620, -530, -400,
// -290, -210 and -80. The numbers added here repeat the widths in LOOKS, so a width changed in one
// place must change in the other.
constexpr float POSITIONS_LEFT = -RIGHT_COLUMNS;
constexpr float QUALITY_LEFT = POSITIONS_LEFT + 90;
constexpr float CONDITION_LEFT = QUALITY_LEFT + 130;
constexpr float MORAL_LEFT = CONDITION_LEFT + 110;
constexpr float WAGE_LEFT = MORAL_LEFT + 80;
constexpr float CONTRACT_LEFT = WAGE_LEFT + 130;
// PlayerRow and SquadList pick columns by index, so the order here is fixed: a column inserted in
// the middle shifts the cells after it. On the left side, Pos covers 10 to 100 and No covers 100
// to 180, which leaves 10 before NAME_LEFT.
const Column LOOKS[] = {
    {Parts::COLUMNS[0], "squad_column_position", "Pos", SortType::POSITION_IN_FIELD, 10, 90},
    {Parts::COLUMNS[1], "squad_column_dorsal", "No", SortType::DORSAL, 100, 80},
    {Parts::COLUMNS[2], "squad_column_name", "Name", SortType::NAME, NAME_LEFT, 0},
    {Parts::COLUMNS[3], "squad_column_roles", "Roles", SortType::ROL, POSITIONS_LEFT, 90},
    {Parts::COLUMNS[4], "squad_column_quality", "Qual", SortType::QUALITY, QUALITY_LEFT, 130},
    {Parts::COLUMNS[5], "squad_column_condition", "Cond", SortType::CONDITION, CONDITION_LEFT, 110},
    {Parts::COLUMNS[6], "squad_column_moral", "Mor", SortType::MORAL, MORAL_LEFT, 80},
    {Parts::COLUMNS[7], "squad_column_wage", "Wage", SortType::SALARY, WAGE_LEFT, 130},
    {Parts::COLUMNS[8], "squad_column_contract", "Yrs", SortType::REMAINING_SEASONS, CONTRACT_LEFT, 90},
};

// A column's rectangle in a row of the list's width.
platform::gui::RectSpec Cell(const Column& column)
{
    // The name runs from 190 to 630 short of the right edge, 10 clear of the roles column.
    if (column.width == 0) return ui::Stretch(NAME_LEFT, 0, RIGHT_COLUMNS + 10, 0);
    if (column.left >= 0) return ui::At(Alignment::MIDDLE_LEFT, column.width, Parts::ROW_HEIGHT, column.left, 0);
    // Anchored on the right, the offset is that of the cell's own right edge: quality has -530 +
    // 130 = -400, exactly where condition begins.
    return ui::At(Alignment::MIDDLE_RIGHT, column.width, Parts::ROW_HEIGHT, column.left + column.width, 0);
}

Node Text(const Column& column, float size, platform::render::Color color)
{
    // Only the stretching name column is aligned left; the fixed columns are centred like their
    // pictures.
    const Alignment align = column.width == 0 ? Alignment::MIDDLE_LEFT : Alignment::MIDDLE_CENTER;
    return ui::Text(column.name, Cell(column), "", size, color, align);
}

// A picture of a column, a little inside the column's rectangle.
platform::gui::RectSpec Inside(const Column& column, float width, float height)
{
    // Centres the picture by taking half the spare width off the column's right edge. Morale ends
    // at -290 + 80 = -210, and a 48 wide arrow leaves 32 spare, so the arrow ends at -226. This
    // holds only for columns measured from the right, those with a negative left.
    return ui::At(Alignment::MIDDLE_RIGHT, width, height, column.left + column.width - (column.width - width) / 2, 0);
}

Template PlayerRow()
{
    const Column& contractColumn = LOOKS[8];
    // The three texts fill the same box on top of each other, and both alerts start inactive. The
    // box's name must stay the first step of the "Contract/..." paths, since the children are
    // named by the last step alone.
    Node contract = ui::Box("Contract", Cell(contractColumn),
        {
            ui::Text(ui::Leaf(Parts::ROW_CONTRACT_YEARS), ui::Stretch(), "", Sizes::DETAIL_TEXT, Palette::SLATE),
            ui::Text(ui::Leaf(Parts::ROW_LAST_YEAR_ALERT), ui::Stretch(), "!", Sizes::ROW_TITLE_TEXT, Palette::ACTION)
                .Inactive(),
            ui::Text(ui::Leaf(Parts::ROW_EXPIRED_ALERT), ui::Stretch(), "X", Sizes::ROW_TITLE_TEXT, Palette::UNFOLLOW)
                .Inactive(),
        });
    Node wage = ui::Text(Parts::ROW_WAGE, Cell(LOOKS[7]), "", Sizes::DETAIL_TEXT, Palette::INK);
    wage.Add<TextLocalizator>();
    Node row = ui::Panel(Parts::PLAYER_ROW, ui::Size(0, Parts::ROW_HEIGHT), Palette::ROW,
        {
            Text(LOOKS[0], Sizes::DETAIL_TEXT, Palette::SLATE),
            Text(LOOKS[1], Sizes::LABEL_TEXT, Palette::INK),
            Text(LOOKS[2], Sizes::LABEL_TEXT, Palette::INK),
            PlayerPictureTemplates::Formation(Parts::ROW_POSITIONS, Inside(LOOKS[3], 81, 54)),
            PlayerPictureTemplates::QualityStars(Parts::ROW_QUALITY, Inside(LOOKS[4], 120, 24), 24),
            PlayerPictureTemplates::ConditionBar(Parts::ROW_CONDITION, Inside(LOOKS[5], 90, 18)),
            PlayerPictureTemplates::MoraleArrow(Parts::ROW_MORAL, Inside(LOOKS[6], 48, 48)),
            wage,
            contract,
        });
    row.Add<platform::gui::Button>();
    // The colours are set on the view here; the available one is the INK that the name and number
    // texts already start with.
    row.Add<PlayerAlignementTableRowView>([](PlayerAlignementTableRowView& v) {
        v.playerAvailableToPlayColor = Palette::INK;
        v.playerUnavailableToPlayColor = Palette::UNFOLLOW;
    });
    return row;
}

Template SeparatorRow()
{
    // As tall as a player row. The text takes its name from the view's own LABEL constant, so the
    // two cannot drift apart.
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
    // The sort type is captured by value, so the callback does not depend on the column reference.
    button.Add<TableHeaderSortButton>([sortBy = column.sortBy](TableHeaderSortButton& b) { b.sortingBy = sortBy; });
    return button;
}

} // namespace

Node SquadTableTemplates::SquadList()
{
    PlayerPictureTemplates::RegisterMissing();
    Node header = ui::Panel(HEADER, ui::TopBand(HEADER_HEIGHT), Palette::ACTION,
        {HeaderButton(LOOKS[0]), HeaderButton(LOOKS[1]), HeaderButton(LOOKS[2]), HeaderButton(LOOKS[3]),
            HeaderButton(LOOKS[4]), HeaderButton(LOOKS[5]), HeaderButton(LOOKS[6]), HeaderButton(LOOKS[7]),
            HeaderButton(LOOKS[8])});
    // The top inset of 70 + 6 keeps the rows below the header band with a gap of 6.
    Node table = ui::RecyclingColumn(TABLE, ui::Stretch(0, 0, 0, HEADER_HEIGHT + 6), 2);
    table.Add<TableView>([](TableView& t) {
        // Templates are registered by row type, so a new kind of row data in this list needs its
        // own entry here.
        t.cellViewTemplates.SetCellOfType(TableRowType::PlayerAlignementTableRowData, PlayerRow());
        t.cellViewTemplates.SetCellOfType(TableRowType::TextLineSeparatorTableData, SeparatorRow());
    });
    table.Add<PlayerTableFiller>();
    Node list = ui::Box(SQUAD_LIST, ui::Stretch(20, 20, 20, Sizes::TITLE_BAND + 10), {header, table});
    return list;
}

Node SquadTableTemplates::CompactRow(bool withPosition)
{
    PlayerPictureTemplates::RegisterMissing();
    using View = PlayerTeamTableRowView;
    // The number covers 10 to 90 and the position, when asked for, 90 to 170; the name starts 10
    // after whichever comes last.
    const float nameLeft = withPosition ? 180 : 100;
    // From the right edge inwards, the stars cover 20 to 130, the formation 140 to 221 and the age
    // 240 to 320, so the name stops at 330. Widening a part means moving those further in.
    Node row = ui::Panel(PLAYER_ROW, ui::Size(0, PlayerTableRowData::HEIGHT), Palette::ROW,
        {
            ui::Text(View::DORSAL, ui::At(Alignment::MIDDLE_LEFT, 80, 80, 10, 0), "", Sizes::LABEL_TEXT, Palette::INK),
            ui::Text(View::NAME, ui::Stretch(nameLeft, 0, 330, 0), "", Sizes::LABEL_TEXT, Palette::INK,
                Alignment::MIDDLE_LEFT),
            ui::Text(
                View::AGE, ui::At(Alignment::MIDDLE_RIGHT, 80, 80, -240, 0), "", Sizes::DETAIL_TEXT, Palette::SLATE),
            PlayerPictureTemplates::Formation(View::ROLS, ui::At(Alignment::MIDDLE_RIGHT, 81, 54, -140, 0)),
            PlayerPictureTemplates::QualityStars(View::QUALITY, ui::At(Alignment::MIDDLE_RIGHT, 110, 22, -20, 0), 22),
        });
    if (withPosition) {
        row.Child(ui::Text(
            View::POSITION, ui::At(Alignment::MIDDLE_LEFT, 80, 80, 90, 0), "", Sizes::DETAIL_TEXT, Palette::SLATE));
    }
    row.Add<platform::gui::Button>();
    return row;
}

Template SquadTableTemplates::TeamRow()
{
    Node row = CompactRow(true);
    // The parts already carry the names this view declares, because CompactRow takes them from its
    // constants.
    row.Add<PlayerTeamTableRowView>();
    return row;
}

Node SquadTableTemplates::SquadMenuGlow()
{
    Node glow = ui::Panel("SquadGlow", ui::Stretch(4, 4, 4, 4), Palette::FOCUS_GLOW);
    // The image and the group below both let touches through, so the button under the glow still
    // gets them.
    glow.Do([](platform::engine::GameObject& o) { o.GetComponent<platform::gui::Image>()->raycastTarget = false; });
    glow.Add<platform::gui::CanvasGroup>([](platform::gui::CanvasGroup& g) {
        // Fully transparent at first, so the panel stays unseen until its alpha is raised.
        g.alpha = 0;
        g.blocksRaycasts = false;
    });
    glow.Add<SquadUIAlertGlowEnabler>();
    return glow;
}
