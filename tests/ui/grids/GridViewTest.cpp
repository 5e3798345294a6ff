/*
 * Feeds lists of cell data to a GridView and checks which cells it shows, reuses, hides or leaves
 * out. Grid() builds a four-column grid with a template for a single cell type, Cells() makes the
 * data, and Shown() reads the numbers back from the active children in their order. The data
 * passes through GenerateContent() into a PatternCellView, whose UpdateUI() writes the label that
 * Shown() reads, so a cell that was reused but not redrawn would show up as a wrong number.
 */
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/GridLayoutGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/Ui.h"
#include "ui/grids/GridCellData.h"
#include "ui/grids/GridCellView.h"
#include "ui/grids/GridView.h"

#include "platform/services/CrashReporter.h"

#include "platform/services/CrashReporter.h"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

using platform::engine::GameObject;
using platform::engine::Instantiate;
using platform::engine::Node;
using platform::engine::Ref;
namespace ui = platform::gui::ui;

namespace {

// A pattern cell: its colour and its number.
class PatternCell : public GridCellData {
public:
    PatternCell(int number, platform::render::Color color) : number(number), color(color)
    {
        // The grid finds template and pool by this value, not by the C++ class. Without it the
        // cell would be treated like the bare GridCellData that a test below expects to be
        // skipped.
        cellType = GridCellType::ClubImageCustomizationGridCellData;
    }
    int number;
    platform::render::Color color;
};

class PatternCellView : public GridCellView {
public:
    int draws = 0;
    void UpdateUI() override
    {
        ++draws;
        // The data is held as its base type and has to be cast back. A view with no data, or with
        // data of another class, keeps what it drew last.
        auto* cell = dynamic_cast<PatternCell*>(cellData.get());
        if (!cell) return;
        GetComponent<platform::gui::Image>()->color = cell->color;
        // The child name has to match the one in the template built by Grid(); Shown() looks for
        // it too.
        ui::Part<platform::gui::Label>(GetGameObject(), "Number")->SetText(std::to_string(cell->number));
    }
};

class GridViewTest : public UiFixture {
protected:
    GridView& Grid()
    {
        screen = Instantiate(platform::engine::Template([](GameObject& root) {
            ui::Screen("Screen",
                {ui::Panel("Background", ui::Stretch(), Palette::WHITE), ui::Box("Grid", ui::Stretch(40, 40, 40, 40))})
                .BuildInto(root);
            auto grid = root.Find("Grid");
            auto& layout = grid->AddComponent<platform::gui::GridLayoutGroup>();
            // Four cells of 230 and three gaps of 20 take up 980 across.
            layout.cellSize = {230, 230};
            layout.spacing = {20, 20};
            layout.constraint = platform::gui::GridLayout::Constraint::FIXED_COLUMN_COUNT;
            layout.constraintCount = 4;
            auto& view = grid->AddComponent<GridView>();
            Node cell = ui::Panel(
                "Cell", ui::Size(230, 230), Palette::ROW, {ui::Text("Number", ui::Stretch(), "", 60, Palette::WHITE)});
            cell.Add<PatternCellView>();
            // No other type gets a template here, and the test of a type without one relies on
            // that.
            view.cellViewTemplates.SetCellOfType(GridCellType::ClubImageCustomizationGridCellData, cell);
        }));
        return driver.Part<GridView>("Screen/Grid");
    }

    static GridView::Cells Cells(int count)
    {
        static const platform::render::Color colors[] = {Palette::ACTION, Palette::DARK_SLATE, Palette::HARD_COIN};
        GridView::Cells cells;
        // The colours repeat every three cells, so cells 2, 5 and 8 are HARD_COIN. The screenshot
        // test counts on this for cell 2.
        for (int i = 0; i < count; ++i) cells.push_back(std::make_shared<PatternCell>(i, colors[i % 3]));
        return cells;
    }

    std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        auto& grid = driver.Get("Screen/Grid");
        for (std::size_t i = 0; i < grid.ChildCount(); ++i) {
            auto child = grid.GetChild(i);
            // Unused pooled cells stay children of the grid and are only deactivated, so they have
            // to be left out here.
            if (child->ActiveSelf()) shown.push_back(driver.Text(*child->Find("Number")));
        }
        return shown;
    }

    Ref<GameObject> screen;
};

TEST_F(GridViewTest, ReloadsReusePooledCellsAndCreateOnlyWhatIsMissing)
{
    auto& grid = Grid();
    grid.GenerateContent(Cells(6));
    EXPECT_THAT(Shown(), testing::ElementsAre("0", "1", "2", "3", "4", "5"));
    // A reference into the grid's own pool, so the checks below follow later reloads. It needs
    // this map entry to stay in place, through ClearAll() as well.
    auto& pool = grid.pooledCells[GridCellType::ClubImageCustomizationGridCellData];
    const auto first = pool[0].View;

    grid.GenerateContent(Cells(2));
    EXPECT_THAT(Shown(), testing::ElementsAre("0", "1"));
    EXPECT_EQ(driver.Get("Screen/Grid").ChildCount(), 6u) << "hidden, not destroyed";
    // Pool entries follow the order of the cells: with two in use, entry 2 is the first idle one.
    EXPECT_FALSE(pool[2].isActive);

    grid.GenerateContent(Cells(8));
    EXPECT_THAT(Shown(), testing::ElementsAre("0", "1", "2", "3", "4", "5", "6", "7"));
    // Six views are reused and two are created, which makes 8 and not 14.
    EXPECT_EQ(pool.size(), 8u);
    EXPECT_EQ(pool[0].View, first);

    grid.GenerateContent({});
    EXPECT_TRUE(Shown().empty());

    grid.ClearAll();
    Frame();
    EXPECT_EQ(driver.Get("Screen/Grid").ChildCount(), 0u);
    grid.GenerateContent(Cells(1));
    // ClearAll() gave up the pooled views, so even a single cell needs a new one.
    EXPECT_NE(pool[0].View, first);
    EXPECT_THAT(Shown(), testing::ElementsAre("0"));
}

TEST_F(GridViewTest, ACellOfATypeWithoutATemplateIsLoggedAndSkipped)
{
    auto& grid = Grid();
    auto cells = Cells(2);
    // Placed between two good cells, to show that the one after it is still added.
    cells.insert(cells.begin() + 1, std::make_shared<GridCellData>());
    grid.GenerateContent(cells);
    // Exactly one report may be pending, so the two good cells must not log anything.
    EXPECT_THAT(platform::services::CrashReporter::PendingReports(),
        testing::ElementsAre(testing::HasSubstr("[Grid View] trying to add incompatible GridCellData type")));
    EXPECT_THAT(Shown(), testing::ElementsAre("0", "1"));
}

TEST_F(GridViewTest, ScreenshotOfAGrid)
{
    auto& grid = Grid();
    grid.GenerateContent(Cells(10));
    platform::gui::LayoutRebuilder::RebuildAll();
    Frame();
    const auto shot = testsupport::ScreenShot::Take(driver, "grid.png");
    auto& container = driver.Get("Screen/Grid");
    ASSERT_EQ(container.ChildCount(), 10u);
    const auto first = shot.Box(*container.GetChild(0));
    const auto second = shot.Box(*container.GetChild(1));
    // A row holds indexes 0 to 3, so index 4 opens the second row.
    const auto fifth = shot.Box(*container.GetChild(4));
    EXPECT_EQ(first.y0, second.y0) << "the first row";
    EXPECT_GT(second.x0, first.x1);
    EXPECT_EQ(fifth.x0, first.x0) << "four columns";
    // y grows downwards in the picture: the second row starts beyond the lower edge of the first.
    EXPECT_GT(fifth.y0, first.y1);
    for (std::size_t i = 0; i < 10; ++i) {
        // The cells share their name.
        const std::string path = "Screen/Grid/Cell[" + std::to_string(i) + "]";
        EXPECT_TRUE(shot.Uncovered(path));
        EXPECT_GT(shot.CountNear(path + "/Number", Palette::WHITE, 60), 20) << "its number";
    }
    EXPECT_GT(shot.ShareNear("Screen/Grid/Cell[2]", Palette::HARD_COIN, 40), 0.5f);
}

} // namespace
