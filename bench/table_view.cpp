// A table of squad-like rows of three kinds (player rows, separators, headers) on the recycling
// list: filling it with a sort, sorting by another column, and one frame while a finger drags the
// list at speed, with the null renderer (update and layout alone) and drawn off-screen at the
// client's 540x960. The frame is measured at 100, 1 100 and 10 000 rows: its cost must not grow
// with the row count. Counters give the row views that exist against those on screen, and the
// resident memory that 1 000 rows add.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RecyclingList.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Ui.h"
#include "platform/gui/UiPainter.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "ui/tables/HeaderTableRowData.h"
#include "ui/tables/HeaderTableRowView.h"
#include "ui/tables/TableView.h"
#include "ui/tables/TextLineSeparatorTableRowData.h"
#include "ui/tables/TextLineSeparatorTableRowView.h"

namespace {

using namespace platform;
namespace ui = platform::gui::ui;
using SortType = TableRowData::SortType;

// Ages run from 17 to 36 and qualities from 0 to 99, both worked out from the id, so every run
// sorts the same data. Player 3, for example, gets quality 3 * 7919 % 100 = 57 and age 20. The
// product is an int, so ids must stay at or below 271 181; the largest table here has 101 000
// rows.
class SquadRow : public TableRowData {
public:
    SquadRow(int id, int group)
        : name("Player " + std::to_string(id)), quality((id * 7919) % 100), age(17 + id % 20), group(group)
    {
        rowType = TableRowType::PlayerTableRowData;
    }
    std::string name;
    int quality;
    int age;
    int group;
    float GetHeight() const override { return 91.0f; }
    // The group decides first and ignores `descending`, so turning the order round reorders
    // players within a group but never moves them between groups. Any column other than AGE sorts
    // by quality. Equal values fall back to the name: ids 1 and 21 are both 18 years old, and
    // "Player 1" comes before "Player 21". A row of another kind compares as equal.
    int CompareData(const TableRowData& other, SortType sortBy, bool descending) const override
    {
        const auto* player = dynamic_cast<const SquadRow*>(&other);
        if (!player) return 0;
        if (group != player->group) return group - player->group;
        int order = sortBy == SortType::AGE ? age - player->age : quality - player->quality;
        if (order == 0) order = name.compare(player->name);
        return descending ? -order : order;
    }
};

// The labels are looked up on the first update and kept, so a view that is reused for another row
// only changes its texts. The names searched for must match those in PlayerTemplate, since both
// labels are used without a check. `rowData` has to hold the new row before UpdateUI runs; with
// any other kind of row the old texts stay.
class SquadRowView : public TableRowView {
public:
    engine::Ref<gui::Label> nameLabel;
    engine::Ref<gui::Label> qualityLabel;
    void UpdateUI(int) override
    {
        if (!nameLabel) nameLabel = ui::Part<gui::Label>(GetGameObject(), "Name");
        if (!qualityLabel) qualityLabel = ui::Part<gui::Label>(GetGameObject(), "Quality");
        const auto* row = dynamic_cast<const SquadRow*>(rowData.get());
        if (!row) return;
        nameLabel->SetText(row->name);
        qualityLabel->SetText(std::to_string(row->quality));
    }
};

engine::Template PlayerTemplate()
{
    engine::Node row = ui::Panel("Row", ui::Size(0, 91), render::Color::Rgb(0x37474F),
        {
            ui::Text("Name", ui::Stretch(20, 0, 200, 0), "", 30, render::WHITE, gui::Alignment::MIDDLE_LEFT),
            ui::Text("Quality", ui::At(gui::Alignment::MIDDLE_RIGHT, 160, 80, -20), "", 30),
        });
    row.Add<SquadRowView>();
    return row;
}

engine::Template SeparatorTemplate()
{
    engine::Node row = ui::Panel("Separator", ui::Size(0, 91), render::Color::Rgb(0x102027),
        {ui::Text(TextLineSeparatorTableRowView::LABEL, ui::Stretch(), "", 30)});
    row.Add<TextLineSeparatorTableRowView>();
    return row;
}

engine::Template HeaderTemplate()
{
    engine::Node row = ui::Panel("Header", ui::Size(0, 60), render::Color::Rgb(0x2E5E8C),
        {ui::Text(HeaderTableRowView::HEADER_TEXT, ui::Stretch(), "", 28)});
    row.Add<HeaderTableRowView>();
    return row;
}

// Every 25th row a separator, every 100th a header.
TableView::Rows SquadRows(int count)
{
    TableView::Rows rows;
    rows.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // The test for 100 has to come first, because each multiple of 100 is also one of 25. Rows
        // 0 and 100 become headers, while 25, 50 and 75 become separators.
        if (i % 100 == 0) {
            rows.push_back(std::make_shared<HeaderTableRowData>("Group " + std::to_string(i / 100)));
        } else if (i % 25 == 0) {
            rows.push_back(std::make_shared<TextLineSeparatorTableRowData>("team_field_bench"));
        } else {
            // Players 1 to 24 share group 0 and 26 to 49 share group 1. As CompareData puts the
            // group first, a sort by any column keeps these blocks of 24 together.
            rows.push_back(std::make_shared<SquadRow>(i, i / 25));
        }
    }
    return rows;
}

// The two plain pointers refer to components in the tree under `root` and own nothing, so they may
// be used only while that object exists.
struct TableScreen {
    engine::Ref<engine::GameObject> root;
    TableView* table = nullptr;
    gui::EventSystem* events = nullptr;
};

TableScreen BuildTable()
{
    gui::Screen::SetSize({1080, 1920});
    engine::Node list = ui::RecyclingColumn("Table", ui::Stretch(20, 20, 20, 120), 0);
    list.Add<TableView>([](TableView& t) {
        t.cellViewTemplates.SetCellOfType(TableRowType::PlayerTableRowData, PlayerTemplate());
        t.cellViewTemplates.SetCellOfType(TableRowType::TextLineSeparatorTableData, SeparatorTemplate());
        t.cellViewTemplates.SetCellOfType(TableRowType::HeaderTableRowData, HeaderTemplate());
        t.sortAtStart = true;
        t.currentSortingBy = SortType::QUALITY;
    });
    TableScreen screen;
    screen.root = engine::Instantiate(engine::Template(ui::Screen("Screen", {list})));
    screen.events = &screen.root->AddComponent<gui::EventSystem>();
    // Laid out at once, because several benchmarks fill the table before they run their first
    // frame.
    gui::LayoutRebuilder::RebuildAll();
    screen.table = screen.root->Find("Table")->GetComponent<TableView>().Get();
    return screen;
}

// The rows are built and one frame is run before timing starts, so the loop measures
// GenerateContent alone. No frame runs inside it: work that the table puts off until the next
// frame is not counted.
void BM_TableFillAndSort(benchmark::State& state)
{
    engine::Application app;
    TableScreen screen = BuildTable();
    const TableView::Rows rows = SquadRows(int(state.range(0)));
    app.RunFrame(1.0f / 60.0f);
    for (auto _ : state) screen.table->GenerateContent(rows);
}

void BM_TableSortByAnotherColumn(benchmark::State& state)
{
    engine::Application app;
    TableScreen screen = BuildTable();
    screen.table->GenerateContent(SquadRows(int(state.range(0))));
    app.RunFrame(1.0f / 60.0f);
    // The table starts out sorted by quality, so the first timed sort is by age. Switching on
    // every pass means that no pass sorts by the column the previous one used.
    bool age = true;
    for (auto _ : state) {
        screen.table->SortList(age ? SortType::AGE : SortType::QUALITY);
        age = !age;
    }
}

// The most rows that a view of `height` shows at once, partly shown ones included.
int MostRowsOnScreen(const TableView::Rows& rows, float height)
{
    std::vector<float> starts;
    float at = 0.0f;
    for (const auto& row : rows) {
        starts.push_back(at);
        at += row->GetHeight();
    }
    int most = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The view's top just above the end of row i: the most rows below it come into view.
        const float bottom = starts[i] + rows[i]->GetHeight() - 0.5f + height;
        const auto end = std::lower_bound(starts.begin(), starts.end(), bottom);
        most = std::max(most, static_cast<int>(end - starts.begin()) - static_cast<int>(i));
    }
    return most;
}

template <typename MakeRenderer>
void ScrollFrames(benchmark::State& state, MakeRenderer make)
{
    engine::Application app;
    TableScreen screen = BuildTable();
    screen.table->GenerateContent(SquadRows(int(state.range(0))));
    auto renderer = make();
    // Painting inside the frame makes each timed RunFrame cover it too. The hook borrows
    // `renderer` by reference, so frames may run only while this function's locals are alive.
    app.AddFrameHook(engine::FramePhase::AFTER_LATE_UPDATE, [&](const engine::Time&) {
        gui::UiPainter::Paint(*renderer);
        renderer->EndFrame();
    });
    app.RunFrame(1.0f / 60.0f);
    auto& list = *screen.table->scroller;
    // A finger held on the list moving 80 units a frame (4 800 a second), turning at the ends.
    const math::Vec2 screenSize = gui::Screen::Size();
    math::Vec2 at{screenSize.x / 2, screenSize.y * 0.2f};
    screen.events->PointerDown(0, at);
    float step = 80.0f * screenSize.y / 1920.0f;
    int maxViews = 0;
    for (auto _ : state) {
        // Looks at the next position before moving, so the finger stays between 10% and 90% of the
        // screen height. At a height of 1920 it starts at 384 and makes 16 moves to 1664; the next
        // would reach 1744, beyond 1728, so it lifts first. An iteration that lifts still moves
        // and runs exactly one frame.
        if (at.y + step > screenSize.y * 0.9f || at.y + step < screenSize.y * 0.1f) {
            // Lift and press again further back, as a thumb does.
            screen.events->PointerUp(0, at);
            at.y = step > 0 ? screenSize.y * 0.2f : screenSize.y * 0.8f;
            // A positive step carries the list towards its end. Within 200 units of either end the
            // direction turns, so long runs keep scrolling instead of pushing against the edge.
            if (list.ScrollPosition() >= list.ContentHeight() - list.ViewportHeight() - 200) step = -std::abs(step);
            if (list.ScrollPosition() <= 200) step = std::abs(step);
            // Depends on the direction just chosen: 384 for a positive step and 1536 for a
            // negative one, which leaves room for a full stroke either way.
            at.y = step > 0 ? screenSize.y * 0.2f : screenSize.y * 0.8f;
            screen.events->PointerDown(0, at);
        }
        at.y += step;
        screen.events->PointerMove(0, at);
        app.RunFrame(1.0f / 60.0f);
        maxViews = std::max(maxViews, list.ViewCount());
    }
    screen.events->PointerUp(0, at);
    state.counters["views"] = maxViews;
    state.counters["visible"] = MostRowsOnScreen(*screen.table->TableData, list.ViewportHeight());
}

// Recording is switched off for the timed frames. UiPainter still runs against this renderer, so
// the painter's own share stays in the result.
std::unique_ptr<render::NullRenderer> QuietNullRenderer()
{
    auto renderer = std::make_unique<render::NullRenderer>(math::Vec2{1080, 1920});
    renderer->recording = false;
    return renderer;
}

void BM_TableScrollFrameNullRenderer(benchmark::State& state)
{
    ScrollFrames(state, QuietNullRenderer);
}

void BM_TableScrollFrameOffscreenHalfSize(benchmark::State& state)
{
    ScrollFrames(state, [] { return std::move(render::SdlRenderer::OpenOffscreen(540, 960).Value()); });
}

// Reads the second field of statm, the resident pages; the first is read only to get past it. With
// 4096-byte pages, 2 500 pages give 10 000 kB. If the file cannot be opened, the result is 0.
long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// Filled once with 1 000 rows, then with range(0) rows: the growth per 1 000 rows beyond.
void BM_TableResidentMemoryPer1000Rows(benchmark::State& state)
{
    engine::Application app;
    TableScreen screen = BuildTable();
    screen.table->GenerateContent(SquadRows(1000));
    app.RunFrame(1.0f / 60.0f);
    double growth = 0;
    for (auto _ : state) {
        const long before = ResidentKilobytes();
        screen.table->GenerateContent(SquadRows(int(state.range(0))));
        app.RunFrame(1.0f / 60.0f);
        // For 101 000 rows the divisor is (101 000 - 1 000) / 1 000 = 100, so a growth of 20 000
        // kB is reported as 200. The argument must be above 1 000, as exactly 1 000 would divide
        // by zero.
        growth = double(ResidentKilobytes() - before) / (double(state.range(0) - 1000) / 1000.0);
    }
    state.counters["kB_per_1000_rows"] = growth;
}

} // namespace

BENCHMARK(BM_TableFillAndSort)->Arg(1100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableSortByAnotherColumn)->Arg(1100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableScrollFrameNullRenderer)->Arg(100)->Arg(1100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableScrollFrameOffscreenHalfSize)->Arg(1100)->Unit(benchmark::kMillisecond);
// One iteration only: a second would start with the large table already in memory and overwrite
// the growth with a figure that no longer shows it.
BENCHMARK(BM_TableResidentMemoryPer1000Rows)->Arg(101000)->Iterations(1)->Unit(benchmark::kMillisecond);
