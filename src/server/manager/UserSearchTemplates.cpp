/*
 * Builds the node trees for a user row and for the finder around the list of such rows. Finder
 * registers Row as the cell template of its table, and the search type it is given goes to the
 * UserFinder component. The part names double as lookup paths for the views, so a node that is
 * renamed or moved must still match its constant.
 */
#include "server/manager/UserSearchTemplates.h"

#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/Ui.h"
#include "server/manager/ManagerPopupTemplates.h"
#include "server/manager/UserFinder.h"
#include "server/manager/UserSearchTableRowView.h"
#include "ui/tables/TableRowType.h"
#include "ui/tables/TableView.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::render::Color;
namespace ui = platform::gui::ui;

namespace {

using Search = UserSearchTemplates;
constexpr Color INK = Palette::INK;
constexpr Color MUTED = Palette::SLATE;

// A band along the top of the parent, short of the parent's right edge by `rightGap`.
platform::gui::RectSpec TopBandLeftOf(float height, float rightGap)
{
    platform::gui::RectSpec spec = ui::TopBand(height);
    // With the pivot at the top left, the band keeps the parent's left edge and the whole gap
    // falls on the right. In a parent 1000 wide, a gap of 230 gives a band from 0 to 770; a button
    // 210 wide at the right edge starts at 790.
    spec.pivot = {0, 1};
    spec.sizeDelta = {-rightGap, height};
    return spec;
}

} // namespace

// Follow and Unfollow share one place, since the view shows at most one of them. The text margins
// clear their neighbours by 20: the picture ends at 20 + 150 = 170 and text starts at 190, while
// the buttons take 190 + 20 = 210 on the right and text stops at 230. Leaf names the club's texts
// by the last part of their path.
Template UserSearchTemplates::Row()
{
    Node row = ui::Panel(ROW, ui::Size(0, UserSearchTableRowData::HEIGHT), Palette::ROW,
        {
            ManagerPopupTemplates::ManagerPicture(MANAGER_PICTURE, ui::At(Alignment::MIDDLE_LEFT, 150, 150, 20, 0)),
            ui::Text(
                MANAGER_NAME, ui::Stretch(190, 170, 230, 15), "", Sizes::ROW_TITLE_TEXT, INK, Alignment::MIDDLE_LEFT),
            ui::Text(MANAGER_ID, ui::Stretch(190, 125, 230, 70), "", Sizes::SMALL_TEXT, MUTED, Alignment::MIDDLE_LEFT),
            ui::Box(CLUB, ui::Stretch(190, 15, 230, 120),
                {
                    ui::Text(ui::Leaf(TEAM_NAME), ui::Stretch(0, 0, 160, 0), "", Sizes::DETAIL_TEXT, INK,
                        Alignment::MIDDLE_LEFT),
                    ui::Text(ui::Leaf(TEAM_QUALITY), ui::At(Alignment::MIDDLE_RIGHT, 150, 60), "", Sizes::CAPTION_TEXT,
                        MUTED, Alignment::MIDDLE_RIGHT),
                }),
            ui::ButtonNode(FOLLOW, ui::At(Alignment::MIDDLE_RIGHT, 190, 90, -20, 0), "Follow", Palette::ACCEPT),
            ui::ButtonNode(UNFOLLOW, ui::At(Alignment::MIDDLE_RIGHT, 190, 90, -20, 0), "Unfollow", Palette::UNFOLLOW),
        });
    // Placed on the row itself, where the view's FindParts looks for it.
    row.Add<platform::gui::Button>();
    row.Add<UserSearchTableRowView>();
    return row;
}

Node UserSearchTemplates::Finder(const platform::gui::RectSpec& rect, UserSearchType searchType)
{
    // The list starts 230 below the top, under the input band (0 to 100) and the title (130 to
    // 210).
    Node table = ui::RecyclingColumn(USERS, ui::Stretch(0, 0, 0, 230), 8);
    // The type must match the rowType set in UserSearchTableRowData, or the rows would find no
    // template here.
    table.Add<TableView>(
        [](TableView& t) { t.cellViewTemplates.SetCellOfType(TableRowType::UserSearchTableRowData, Row()); });

    // The two messages cover the same area as the table and start inactive.
    Node finder = ui::Box(FINDER, rect,
        {
            ui::InputNode(INPUT, TopBandLeftOf(100, 230), "Name or manager ID"),
            ui::ButtonNode(SEARCH, ui::At(Alignment::UPPER_RIGHT, 210, 100), "Search", Palette::ACTION),
            ui::Text(TITLE, ui::TopBand(80, 130), "", Sizes::ROW_TITLE_TEXT, INK, Alignment::MIDDLE_LEFT),
            table,
            ui::Text(NO_USERS_FOUND, ui::Stretch(0, 0, 0, 230), "", Sizes::LABEL_TEXT, MUTED).Inactive(),
            ui::Text(LOADING, ui::Stretch(0, 0, 0, 230), "...", Sizes::SCREEN_TITLE_TEXT, MUTED).Inactive(),
        });
    // The type is captured by value, so the setup does not depend on the parameter once Finder has
    // returned.
    finder.Add<UserFinder>([searchType](UserFinder& f) { f.searchType = searchType; });
    return finder;
}
