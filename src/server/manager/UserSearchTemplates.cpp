#include "server/manager/UserSearchTemplates.h"

#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/Ui.h"
#include "platform/render/Color.h"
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

constexpr Color INK = Color::Rgb(0x1E2A36);
constexpr Color MUTED = Color::Rgb(0x5B6770);
constexpr Color ROW = Color::Rgb(0xFFFFFF);
constexpr Color FOLLOW = Color::Rgb(0x2E7D32);
constexpr Color UNFOLLOW = Color::Rgb(0x8C2E2E);
constexpr Color SEARCH = Color::Rgb(0x2E5E8C);

// A band along the top of the parent, short of the parent's right edge by `rightGap`.
platform::gui::RectSpec TopBandLeftOf(float height, float rightGap)
{
    platform::gui::RectSpec spec = ui::TopBand(height);
    spec.pivot = {0, 1};
    spec.sizeDelta = {-rightGap, height};
    return spec;
}

} // namespace

Template UserSearchTemplates::Row()
{
    Node row = ui::Panel("UserSearchRow", ui::Size(0, UserSearchTableRowData::HEIGHT), ROW,
        {
            ManagerPopupTemplates::ManagerPicture("ManagerPicture", ui::At(Alignment::MIDDLE_LEFT, 150, 150, 20, 0)),
            ui::Text("ManagerName", ui::Stretch(190, 170, 230, 15), "", 38, INK, Alignment::MIDDLE_LEFT),
            ui::Text("ManagerId", ui::Stretch(190, 125, 230, 70), "", 28, MUTED, Alignment::MIDDLE_LEFT),
            ui::Box("Club", ui::Stretch(190, 15, 230, 120),
                {
                    ui::Text("TeamName", ui::Stretch(0, 0, 160, 0), "", 32, INK, Alignment::MIDDLE_LEFT),
                    ui::Text("TeamQuality", ui::At(Alignment::MIDDLE_RIGHT, 150, 60), "", 30, MUTED,
                        Alignment::MIDDLE_RIGHT),
                }),
            ui::ButtonNode("Follow", ui::At(Alignment::MIDDLE_RIGHT, 190, 90, -20, 0), "Follow", FOLLOW),
            ui::ButtonNode("Unfollow", ui::At(Alignment::MIDDLE_RIGHT, 190, 90, -20, 0), "Unfollow", UNFOLLOW),
        });
    row.Add<platform::gui::Button>();
    row.Add<UserSearchTableRowView>();
    return row;
}

Node UserSearchTemplates::Finder(const platform::gui::RectSpec& rect, UserSearchType searchType)
{
    Node table = ui::ScrollColumn("Users", ui::Stretch(0, 0, 0, 230), 8, {});
    table.Add<TableView>(
        [](TableView& t) { t.cellViewTemplates.SetCellOfType(TableRowType::UserSearchTableRowData, Row()); });

    Node finder = ui::Box("UserFinder", rect,
        {
            ui::InputNode("Input", TopBandLeftOf(100, 230), "Name or manager ID"),
            ui::ButtonNode("Search", ui::At(Alignment::UPPER_RIGHT, 210, 100), "Search", SEARCH),
            ui::Text("Title", ui::TopBand(80, 130), "", 38, INK, Alignment::MIDDLE_LEFT),
            table,
            ui::Text("NoUsersFound", ui::Stretch(0, 0, 0, 230), "", 34, MUTED).Inactive(),
            ui::Text("Loading", ui::Stretch(0, 0, 0, 230), "...", 60, MUTED).Inactive(),
        });
    finder.Add<UserFinder>([searchType](UserFinder& f) { f.searchType = searchType; });
    return finder;
}
