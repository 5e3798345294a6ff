/*
 * Builds a table under a two-button header, fills it with two separators and thirty player rows,
 * sorts it by a real tap and checks both the row order and the drawn pixels. Each button's
 * listener sorts the table and then writes the direction into that button's own caption. The test
 * follows one path: layout, listeners, content, tap, frame, then screenshot. Row positions in the
 * later checks depend on the tap having sorted the table, because the separators are added
 * together at the front.
 */
#include "TableFixture.h"

#include "support/ScreenShot.h"

#include "platform/gui/Button.h"
#include "platform/gui/Label.h"

#include <gtest/gtest.h>

using platform::engine::Instantiate;
using platform::engine::Node;
using namespace tabletest;
using SortType = TableRowData::SortType;

namespace {

using TableScreenshotTest = UiFixture;

// A header band whose columns sort the table below it; the sorted column shows its direction.
TEST_F(TableScreenshotTest, ThirtyRowsWithTwoSeparatorsUnderASortedHeader)
{
    LoadEnglish();
    Node table = ui::RecyclingColumn("Table", ui::Stretch(0, 0, 0, 120), 0);
    table.Add<TableView>([](TableView& t) {
        // A row gets its view from the template registered under its type, so both kinds of row
        // used below need an entry here.
        t.cellViewTemplates.SetCellOfType(TableRowType::PlayerTableRowData, PlayerRowTemplate());
        t.cellViewTemplates.SetCellOfType(TableRowType::TextLineSeparatorTableData, SeparatorTemplate());
        t.columns = {{"name", 700, SortType::NAME}, {"quality", 380, SortType::QUALITY}};
    });
    Instantiate(ui::Screen("Screen",
        {
            ui::Panel("Background", ui::Stretch(), Palette::WHITE),
            ui::Box("Header", ui::TopBand(120),
                {
                    ui::ButtonNode(
                        "Name", ui::At(platform::gui::Alignment::UPPER_LEFT, 700, 120), "Name", Palette::ACTION),
                    ui::ButtonNode(
                        "Quality", ui::At(platform::gui::Alignment::UPPER_RIGHT, 380, 120), "Quality", Palette::ACTION),
                }),
            table,
        }));
    platform::gui::LayoutRebuilder::RebuildAll();
    auto& view = driver.Part<TableView>("Screen/Table");
    for (const auto& column : view.columns) {
        const std::string path = column.sortingBy == SortType::NAME ? "Screen/Header/Name" : "Screen/Header/Quality";
        auto& button = driver.Part<platform::gui::Button>(path);
        auto& caption = *platform::gui::ui::Part<platform::gui::Label>(button.GetGameObject(), "Text");
        const auto sortBy = column.sortingBy;
        // The original caption is copied into the lambda, so another click replaces the arrow
        // instead of adding a second one. SortList must run before the caption is set, because it
        // may flip sortingAscending.
        button.onClick.AddListener(view, [&view, &caption, sortBy, text = caption.Text()] {
            view.SortList(sortBy);
            caption.SetText(text + (view.sortingAscending ? "  v" : "  ^"));
        });
    }
    TableView::Rows rows;
    rows.push_back(std::make_shared<GroupSeparatorRow>("main_menu_squad", 0));
    rows.push_back(std::make_shared<GroupSeparatorRow>("info_popup_formation_warning_title", 1));
    // Players 0 to 10 go to group 0 and the other nineteen to group 1. Player 7 gets 7 * 37 = 259,
    // 259 % 90 = 79, plus 10 = 89, the highest quality among the first eleven.
    for (int i = 0; i < 30; ++i) {
        rows.push_back(std::make_shared<PlayerLikeRow>(
            "Player " + std::string(1, char('A' + i % 26)) + std::to_string(i), (i * 37) % 90 + 10, i < 11 ? 0 : 1));
    }
    view.GenerateContent(rows);
    driver.Tap("Screen/Header/Quality");
    Frame();

    // Best first within each group; the separators stay at the head of theirs.
    ASSERT_EQ(Names(view).front(), "|main_menu_squad");
    // Group 0 takes index 0 for its separator and 1 to 11 for its players, so the second separator
    // lands on 12.
    EXPECT_EQ(Names(view)[12], "|info_popup_formation_warning_title");
    auto views = view.RowViews();
    // The checks below index views up to 12, so a shorter list has to stop the test here.
    ASSERT_GE(views.size(), 15u);
    const auto shot = testsupport::ScreenShot::Take(driver, "table_sorted.png");
    EXPECT_TRUE(shot.Uncovered("Screen/Header"));
    EXPECT_EQ(driver.Text("Screen/Header/Quality"), "Quality  v");
    EXPECT_EQ(driver.Text("Screen/Header/Name"), "Name");
    const std::string first = PathOfRow(*views[0]);
    EXPECT_GT(shot.ShareNear(first, Palette::DARK_SLATE), 0.6f) << "the first separator";
    EXPECT_GT(shot.CountNear(first + "/Label", Palette::WHITE, 60), 50) << "its caption";
    const std::string second = PathOfRow(*views[1]);
    EXPECT_GT(shot.ShareNear(second, Palette::ROW), 0.6f) << "a player row";
    EXPECT_GT(shot.CountNear(second + "/Name", Palette::INK, 90), 100) << "its name and quality";
    EXPECT_EQ(Shown(*views[1]), "Player H7  89");
    const std::string bench = PathOfRow(*views[12]);
    EXPECT_GT(shot.ShareNear(bench, Palette::DARK_SLATE), 0.6f) << "the second separator";
    EXPECT_TRUE(shot.InsideScreen(second));
}

} // namespace
