/*
 * Drives a table through its public calls (filling, appending, sorting, jumping, refreshing and
 * clearing) and compares the row data with the views that show it. The fixture puts the table on a
 * screen and lays it out before handing it over, so list positions can be checked as exact
 * numbers. Rows are shared objects: the tests compare pointers to prove that a view shows a
 * particular row and that sorting loses none. The later tests cover a missing scroller, a missing
 * template and comparisons that give no consistent order.
 */
#include "TableFixture.h"

#include "ui/tables/HeaderTableRowData.h"
#include "ui/tables/SingleTextTableRowData.h"

#include "platform/services/CrashReporter.h"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using platform::engine::Instantiate;
using platform::engine::Ref;
using platform::gui::RecyclingList;
using testing::ElementsAre;
using namespace tabletest;
using SortType = TableRowData::SortType;

namespace {

// Holds the instantiated screen for the length of a test, so the reference returned by Table()
// stays usable.
class TableViewTest : public UiFixture {
protected:
    // A larger top inset leaves the table a shorter viewport, which lets a few rows already
    // overflow it. Call it once per test: a second call replaces the stored screen.
    TableView& Table(float top = 0.0f)
    {
        screen = Instantiate(TableScreen(top));
        platform::gui::LayoutRebuilder::RebuildAll();
        return driver.Part<TableView>("Screen/Table");
    }

    // Builds rows from name and quality alone and keeps the order given, so the expected orders
    // can be read straight from the literals.
    static TableView::Rows Players(std::initializer_list<std::pair<const char*, int>> players)
    {
        TableView::Rows rows;
        for (const auto& [name, quality] : players) rows.push_back(std::make_shared<PlayerLikeRow>(name, quality));
        return rows;
    }

    Ref<platform::engine::GameObject> screen;
};

// Clicking the same column flips the flag, while a new column keeps it. After the second NAME
// click the flag is false, so the first QUALITY click sorts 1, 2, 3 and gives a, c, b; the next
// click flips it to true and gives b, c, a.
TEST_F(TableViewTest, HeaderClicksSortByTheColumnAndFlipTheDirectionOnlyOnTheSameColumn)
{
    auto& table = Table();
    table.GenerateContent(Players({{"b", 3}, {"a", 1}, {"c", 2}}));
    struct Click {
        SortType column;
        bool ascendingAfter;
        std::vector<std::string> order;
    };
    // The flag starts true and is passed as `descending`: the first click reverses the natural order.
    const std::vector<Click> clicks = {
        {SortType::NAME, true, {"c", "b", "a"}},
        {SortType::NAME, false, {"a", "b", "c"}},
        {SortType::QUALITY, false, {"a", "c", "b"}},
        {SortType::QUALITY, true, {"b", "c", "a"}},
        {SortType::NAME, true, {"c", "b", "a"}},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(static_cast<int>(click.column));
        table.SortList(click.column);
        EXPECT_EQ(table.sortingAscending, click.ascendingAfter);
        EXPECT_EQ(Names(table), click.order);
        // The views show the sorted rows, top first.
        auto views = table.RowViews();
        // The loop indexes both the views and the data, so the counts have to agree before it
        // runs.
        ASSERT_EQ(views.size(), 3u);
        for (std::size_t i = 0; i < views.size(); ++i) EXPECT_EQ(views[i]->rowData, (*table.TableData)[i]);
    }
}

TEST_F(TableViewTest, AFreshTableSortingWithoutADirectionReversesTheNaturalOrder)
{
    auto& table = Table();
    table.GenerateContent(Players({{"a", 1}, {"b", 2}}));
    table.SortList(SortType::QUALITY);
    EXPECT_THAT(Names(table), ElementsAre("b", "a"));
    // A direction passed explicitly overrides the flag. Without it, changing to a new column would
    // have left the flag true.
    table.SortList(SortType::POSITION_IN_FIELD, false);
    EXPECT_FALSE(table.sortingAscending);
}

TEST_F(TableViewTest, SortAtStartSortsEveryNewContentAndSeparatorsKeepTheirPlaces)
{
    auto& table = Table();
    // These three fields must be set before GenerateContent, which sorts by them as it takes the
    // rows.
    table.sortAtStart = true;
    table.currentSortingBy = SortType::QUALITY;
    table.sortingAscending = false;
    // The rows start with the groups mixed and each separator out of place. Sorted with the flag
    // false, group 0 comes first with qualities 1 and 9, then group 1 with 2 and 5, each behind
    // its own separator.
    TableView::Rows rows = {std::make_shared<PlayerLikeRow>("x", 5, 1), std::make_shared<GroupSeparatorRow>("bench", 1),
        std::make_shared<PlayerLikeRow>("y", 9, 0), std::make_shared<PlayerLikeRow>("z", 2, 1),
        std::make_shared<GroupSeparatorRow>("pitch", 0), std::make_shared<PlayerLikeRow>("w", 1, 0)};
    table.GenerateContent(rows);
    EXPECT_THAT(Names(table), ElementsAre("|pitch", "w", "y", "|bench", "z", "x"));
}

TEST_F(TableViewTest, AppendContentAddsAtTheEndOrAtTheIndexInTheGivenOrderAndShowsTheEnd)
{
    auto& table = Table(1500);
    // No content exists yet, so this append also has to create TableData. Index -1 means the end.
    // Five rows of 91 units make 455, more than the shortened viewport holds.
    table.AppendContent(Players({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}), -1);
    ASSERT_TRUE(table.TableData);
    EXPECT_THAT(Names(table), ElementsAre("a", "b", "c", "d", "e"));
    auto& list = *table.scroller;
    // The view is shorter than the rows: the last row ends at the view's bottom.
    EXPECT_FLOAT_EQ(list.ScrollPosition(), list.ContentHeight() - list.ViewportHeight());
    EXPECT_EQ(table.RowViews().back()->rowData, table.TableData->back());

    // An index inserts before the row now at that place and keeps the order of the new rows. With
    // x and y in front, index 3 is b, so m goes between a and b; 99 lies past the end and simply
    // appends.
    table.AppendContent(Players({{"x", 0}, {"y", 0}}), 0);
    EXPECT_THAT(Names(table), ElementsAre("x", "y", "a", "b", "c", "d", "e"));
    table.AppendContent(Players({{"m", 0}}), 3);
    table.AppendContent(Players({{"z", 0}}), 99);
    EXPECT_THAT(Names(table), ElementsAre("x", "y", "a", "m", "b", "c", "d", "e", "z"));
}

TEST_F(TableViewTest, JumpToFindsTheFirstRowWithTheSameIdAndShowsIt)
{
    auto& table = Table();
    TableView::Rows rows;
    for (int i = 0; i < 200; ++i) {
        auto row = std::make_shared<PlayerLikeRow>("p" + std::to_string(i), i);
        // The first 150 rows share one id while the rest have their own, so both a unique match
        // and a match among duplicates can be tried.
        row->DataID = i < 150 ? "" : "match" + std::to_string(i);
        rows.push_back(row);
    }
    table.GenerateContent(rows);
    auto& list = *table.scroller;

    // The target is a separate object with its own name and quality, so only DataID can connect it
    // to a row in the table.
    PlayerLikeRow target("", 0);
    target.DataID = "match160";
    table.JumpTo(target);
    // Row 160 has 160 rows of 91 units above it, which puts its top at 14560.
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 160 * 91.0f);

    // The last row cannot reach the top: the list stops at its end with the row on screen.
    target.DataID = "match199";
    table.JumpTo(target);
    EXPECT_FLOAT_EQ(list.ScrollPosition(), list.ContentHeight() - list.ViewportHeight());
    EXPECT_EQ(table.RowViews().back()->rowData, rows.back());

    // Every "" row matches a "" target; the first wins.
    target.DataID = "";
    table.JumpTo(target);
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.0f);

    // Moving to row 20 first makes the next check meaningful: an unknown id must leave the
    // position at 1820, not send the list back to the start.
    table.JumpToIndex(20);
    target.DataID = "nowhere";
    table.JumpTo(target);
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 20 * 91.0f);
}

TEST_F(TableViewTest, WithoutContentTheListIsEmptyAndSortingAndJumpingDoNothing)
{
    auto& table = Table();
    auto& list = *table.scroller;
    // TableData is still null here. The list asks for its cell count through this call, so null
    // has to count as zero rows.
    EXPECT_EQ(table.GetNumberOfCells(list), 0);
    table.SortList(SortType::NAME);
    table.JumpToIndex(3);
    table.JumpTo(PlayerLikeRow("a", 1));
    table.RefreshList();
    EXPECT_FALSE(table.TableData);
    EXPECT_EQ(list.ViewCount(), 0);
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.0f);

    table.GenerateContent(Players({{"a", 1}, {"b", 2}}));
    EXPECT_EQ(list.ViewCount(), 2);
    // Clearing goes back to the null state rather than to an empty row vector. The child count
    // also shows that no view is left under the content node, not even one kept for reuse.
    table.ClearAll();
    Frame();
    EXPECT_FALSE(table.TableData);
    EXPECT_EQ(list.ViewCount(), 0);
    EXPECT_EQ(driver.Get("Screen/Table/Viewport/Content").ChildCount(), 0u);
}

TEST_F(TableViewTest, RefreshListRedrawsTheVisibleRowsFromTheirChangedData)
{
    auto& table = Table();
    auto rows = Players({{"a", 1}, {"b", 2}});
    table.GenerateContent(rows);
    // The table holds the same row objects as this vector, so the edit reaches its data without
    // another GenerateContent. RefreshList then has to bring the text up to date.
    static_cast<PlayerLikeRow&>(*rows[1]).name = "renamed";
    table.RefreshList();
    auto views = table.RowViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(Shown(*views[1]), "renamed  2");
    EXPECT_EQ(static_cast<PlayerLikeRowView&>(*views[1]).drawnIndex, 1);
}

TEST_F(TableViewTest, ATableWithoutItsScrollerLogsAndIgnoresItsCalls)
{
    // Instantiating the bare component is enough to produce the report. The calls after it must
    // then return without touching a list that does not exist.
    auto bare = Instantiate(platform::engine::Node("Bare").Add<TableView>());
    EXPECT_THAT(platform::services::CrashReporter::PendingReports(),
        testing::Contains(testing::HasSubstr("[TableView] (Bare) Scroller is not initialized. Make sure to press the "
                                             "Generate Table button on the inspector before running the game")));
    auto& table = *bare->GetComponent<TableView>();
    table.GenerateContent(Players({{"a", 1}}));
    table.SortList(SortType::NAME);
    table.JumpToIndex(0);
    EXPECT_TRUE(table.RowViews().empty());
}

TEST_F(TableViewTest, ARowTypeWithoutATemplateGetsNoViewAndTheOthersStillShow)
{
    auto& table = Table();
    // The row without a template comes first, so the header is view 0 although it is row 1: view
    // positions and row indices differ here.
    table.GenerateContent({std::make_shared<SingleTextTableRowData>("no template"),
        std::make_shared<HeaderTableRowData>("Header"), std::make_shared<PlayerLikeRow>("a", 1)});
    auto views = table.RowViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(Shown(*views[0], "HeaderText"), "Header");
    // The text row takes its height though it shows nothing.
    EXPECT_FLOAT_EQ(table.scroller->ContentHeight(), 50.0f + 60.0f + 91.0f);
}

TEST(TextLineSeparatorTableRowDataTest, SeparatorsOrderAsTheirKeysSay)
{
    // The expected value is what the separator returns when compared with the other row: -1 puts
    // the separator first, 1 puts it after, and 0 states no preference.
    struct Case {
        const char* key;
        std::shared_ptr<TableRowData> other;
        int expected;
    };
    auto separator = [](const char* key) { return std::make_shared<TextLineSeparatorTableRowData>(key); };
    const std::vector<Case> cases = {
        {"team_field_formation", std::make_shared<PlayerLikeRow>("a", 1), -1},
        {"table_separator_auctions_focused", separator("team_field_formation"), -1},
        {"team_field_not_called", separator("team_field_bench"), 1},
        {"team_field_bench", separator("team_field_not_called"), -1},
        {"team_field_bench", separator("other"), 0},
        // A row kind the separator does not know, and a subclass of a separator, compare equal.
        {"team_field_bench", std::make_shared<PlayerLikeRow>("a", 1), 0},
        {"team_field_bench", std::make_shared<GroupSeparatorRow>("team_field_not_called", 0), 0},
        {"team_field_bench", std::make_shared<TableRowData>(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(TextLineSeparatorTableRowData(c.key).CompareData(*c.other, SortType::NAME, true), c.expected);
    }
}

// Answers at random: no order at all, as a buggy row comparison would.
class CoinRow : public PlayerLikeRow {
public:
    // The generator is borrowed, not owned, and must live for as long as the rows are compared.
    // Sharing one generator means that even the same pair can get a different answer each time.
    CoinRow(std::mt19937* coin, int id) : PlayerLikeRow("r" + std::to_string(id), id), coin(coin) {}
    std::mt19937* coin;
    // The remainder is 0, 1 or 2 and is cast to int before 1 is subtracted. Left unsigned, 0 - 1
    // would wrap around to a huge value.
    int CompareData(const TableRowData&, SortType, bool) const override { return static_cast<int>((*coin)() % 3) - 1; }
};

// std::sort needs a strict weak ordering and has undefined behaviour without one. Whatever order
// comes out here, the result must still be a permutation of the input.
TEST_F(TableViewTest, AComparisonThatIsNoOrderKeepsEveryRowExactlyOnce)
{
    auto& table = Table();
    // A fixed seed gives the same sequence of answers on every run, so a failure can be repeated.
    std::mt19937 coin(7);
    TableView::Rows rows;
    for (int i = 0; i < 600; ++i) {
        // The order of the branches decides the mix: 0 and 50 become separators of different keys,
        // 21 becomes a coin row because 3 is tested before 7, and 7 becomes a plain base row. The
        // remaining rows share one name and five qualities, which gives many ties.
        if (i % 50 == 0) {
            rows.push_back(std::make_shared<TextLineSeparatorTableRowData>(
                i % 100 ? "team_field_bench" : "team_field_not_called"));
        } else if (i % 3 == 0) {
            rows.push_back(std::make_shared<CoinRow>(&coin, i));
        } else if (i % 7 == 0) {
            rows.push_back(std::make_shared<TableRowData>());
        } else {
            rows.push_back(std::make_shared<PlayerLikeRow>("p", i % 5));
        }
    }
    // A null entry is part of the content too and has to survive every sort like the others.
    rows.push_back(nullptr);
    // A multiset of raw pointers notices a row that appears twice as well as one that is gone; a
    // plain set would hide the duplicate.
    const std::multiset<TableRowData*> before = [&] {
        std::multiset<TableRowData*> all;
        for (const auto& row : rows) all.insert(row.get());
        return all;
    }();
    table.GenerateContent(rows);
    for (auto column : {SortType::NAME, SortType::QUALITY, SortType::NAME, SortType::NOTHING}) {
        table.SortList(column);
        std::multiset<TableRowData*> after;
        for (const auto& row : *table.TableData) after.insert(row.get());
        ASSERT_EQ(after, before);
    }
}

} // namespace
