/*
 * Drives the squad list through the GUI test driver and checks row order, alerts, pictures,
 * clipped names and the glow of the squad button. A test changes the player models and then raises
 * the squad-updated event, after which the list shows the new values. Order is read from the
 * table's row data, while the looks of a row are read from the objects on screen. Rows are
 * addressed by index, so a check on a certain player relies on the order that SetUp arranges.
 */
#include "../selectors/SquadPageFixture.h"

#include "support/ScreenShot.h"

#include "platform/gui/CanvasGroup.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Slider.h"
#include "platform/gui/TextLayout.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "server/playerpictures/PlayerPictureTemplates.h"
#include "server/squadtables/PlayerAlignementTableRowData.h"
#include "server/squadtables/PlayerTableRowData.h"
#include "server/squadtables/SquadTableTemplates.h"
#include "squad/display/ConditionBarFiller.h"
#include "ui/alerts/UIAlertStateHelper.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/tables/TableView.h"
#include "ui/tables/TextLineSeparatorTableRowData.h"

#include <gmock/gmock.h>

#include <algorithm>

using platform::render::Color;
using Position = PlayerModel::PlayerPosition;
using SortType = TableRowData::SortType;
using Table = SquadTableTemplates;
using testing::ElementsAre;

namespace {

// The page on its squad list.
class SquadTableTest : public SquadPageFixture {
protected:
    // Arranges p1 and p2 on the pitch, p4 and p5 on the bench and p3 not called. The players are
    // changed before the view opens, so the first order read already reflects them.
    void SetUp() override
    {
        SquadPageFixture::SetUp();
        Player("p1")->Quality = 70;
        Player("p2")->CurrentPositionInField = Position::ST;
        Player("p3")->CurrentPositionInField = Position::NOT_CALLED;
        Player("p4")->Name = "Aaron Zell";
        ShowView(2);
    }

    TableView& List() { return driver.Part<TableView>(Body(std::string(Table::SQUAD_LIST) + "/" + Table::TABLE)); }

    // The list as it reads: separators by key, players by id.
    std::vector<std::string> Order()
    {
        std::vector<std::string> order;
        for (const auto& row : *List().TableData) {
            // Rows of other types are passed over, so an expected order holds just these two
            // kinds.
            if (auto* separator = dynamic_cast<TextLineSeparatorTableRowData*>(row.get())) {
                order.push_back(separator->LocalizationKey);
            } else if (auto* player = dynamic_cast<PlayerTableRowData*>(row.get())) {
                order.push_back(player->PlayerModel->Id);
            }
        }
        return order;
    }

    // Changing a model does not by itself count as an update: the event asks for one, and the
    // short advance gives the table frames to rebuild. Call it after editing players and before
    // reading rows.
    void Refill()
    {
        Core::events->Trigger(EventSystems::DataReceived::PlayerSquadUpdated{});
        app.Advance(0.2);
    }

    // Taps the header as a user would, so repeated calls are not neutral: a second tap on the same
    // column turns the direction round.
    void SortBy(int column)
    {
        driver.Tap(
            Body(std::string(Table::SQUAD_LIST) + "/" + Table::HEADER + "/" + Table::COLUMNS[std::size_t(column)]));
        app.Advance(0.3);
    }

    // The index counts player rows only. In the starting order, [2] is p4, although two separators
    // stand above it.
    std::string RowPath(int index)
    {
        return Body(std::string(Table::SQUAD_LIST) + "/" + Table::ROWS + "/" + Table::PLAYER_ROW + "["
            + std::to_string(index) + "]");
    }
};

TEST_F(SquadTableTest, EachHeaderSortsWithinThePitchBenchAndNotCalledGroups)
{
    // Fewer than twenty players: no not-called separator, and the not-called player goes last.
    EXPECT_THAT(Order(), ElementsAre("team_field_formation", "p1", "p2", "team_field_bench", "p4", "p5", "p3"));
    SortBy(4); // quality, ascending first
    EXPECT_THAT(Order(), ElementsAre("team_field_formation", "p2", "p1", "team_field_bench", "p4", "p5", "p3"));
    // Adds 15 players with qualities 46 to 60. With p1 to p5 that makes twenty, enough for the
    // not-called separator to appear.
    for (int i = 6; i <= 20; ++i) {
        AddPlayer("q" + std::to_string(i), Position::NOT_CALLED)->Quality = 40 + i;
    }
    AddPlayer("auction", Position::TUTORIAL_AUCTION);
    Refill();
    SortBy(4);
    SortBy(4); // again: descending
    const auto order = Order();
    // Three separators and twenty players. The auction player is a twenty-first in the squad but
    // gets no row.
    ASSERT_EQ(order.size(), 3u + 20u);
    EXPECT_THAT(std::vector<std::string>(order.begin(), order.begin() + 7),
        ElementsAre("team_field_formation", "p1", "p2", "team_field_bench", "p5", "p4", "team_field_not_called"));
    EXPECT_EQ(order[7], "p3");
    // q6 has quality 46, the lowest of the added players, so it closes the descending group.
    EXPECT_EQ(order.back(), "q6");
    testsupport::ScreenShot::Take(driver, "squad_table_by_quality.png");

    SortBy(2); // name, keeping the direction
    const auto byName = Order();
    // SetUp names p4 Aaron Zell, which would lead the bench in ascending order. Finding it after
    // p5 shows that the direction was carried over from the quality column.
    EXPECT_THAT(std::vector<std::string>(byName.begin() + 3, byName.begin() + 7),
        ElementsAre("team_field_bench", "p5", "p4", "team_field_not_called"));
}

TEST_F(SquadTableTest, PlayerColumnsCompareAsTheirValuesSay)
{
    PlayerModel a;
    PlayerModel b;
    // With equal hard-coin prices the soft-coin prices decide: 1.5 against 2.5 puts a first.
    a.HardCoinPrice = b.HardCoinPrice = 5;
    a.SoftCoinPrice = 1.5f;
    b.SoftCoinPrice = 2.5f;
    a.Positions = {Position::ST, Position::DC};
    b.Positions = {Position::MC};
    // A plain byte comparison would put the accented letter after F, so the expected -1 needs a
    // comparison that treats it as a kind of E.
    a.Name = "Émile";
    b.Name = "Fabian";
    struct Case {
        SortType sort;
        int expected;
    } cases[] = {{SortType::PRICE, -1}, {SortType::ROL, -1}, {SortType::NAME, -1}, {SortType::AGE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.sort));
        const int result = PlayerTableRowData::ComparePlayerModels(a, b, c.sort);
        // Reduces the result to its sign, so the comparison may return any magnitude: -7 becomes 0
        // - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.expected);
    }
}

TEST_F(SquadTableTest, ContractAlertsFollowTheYearsLeft)
{
    Player("p1")->ContractExpireYears = 1;
    Player("p2")->ContractExpireYears = 0;
    Player("p4")->ContractExpireYears = 3;
    Refill();
    // Exactly one of the three marks shows per row: one year left gives the last-year alert, none
    // gives the expired alert, and three gives the plain number of years.
    const struct {
        int row;
        bool years, lastYear, expired;
    } cases[] = {{0, false, true, false}, {1, false, false, true}, {2, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string row = RowPath(c.row);
        EXPECT_EQ(driver.Visible(row + "/" + Table::ROW_CONTRACT_YEARS), c.years);
        EXPECT_EQ(driver.Visible(row + "/" + Table::ROW_LAST_YEAR_ALERT), c.lastYear);
        EXPECT_EQ(driver.Visible(row + "/" + Table::ROW_EXPIRED_ALERT), c.expired);
    }
}

TEST_F(SquadTableTest, RowsDrawPositionsQualityConditionMoraleAndWageAsPictures)
{
    // The expected fill colours come from the default bands themselves, so changing a band's
    // colour does not break the test.
    const auto bands = ConditionBarFiller::DefaultBands();
    // Low, middle and top values. Qualities 10, 55 and 100 expect 0, 2 and 5 stars, which agrees
    // with one star per full 20 points; morale 5, 50 and 100 expect arrows 0, 2 and 4.
    const struct {
        float condition;
        int moral;
        int quality;
        std::vector<Position> positions;
        float wage;
        const char* arrow;
        int stars;
        Color fill;
    } cases[] = {
        {12, 5, 10, {Position::GK}, 0.25f, PlayerPictureTemplates::MORAL_ARROWS[0], 0, bands[0].PrimaryColor},
        {60, 50, 55, {Position::DC, Position::DMC}, 1.5f, PlayerPictureTemplates::MORAL_ARROWS[2], 2,
            bands[1].PrimaryColor},
        {100, 100, 100, {Position::AML, Position::ST}, 12, PlayerPictureTemplates::MORAL_ARROWS[4], 5,
            bands[2].PrimaryColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        // The same player is reused for all cases, so a picture left over from the previous case
        // would be caught.
        auto player = Player("p1");
        player->Condition = c.condition;
        player->Moral = c.moral;
        player->Quality = c.quality;
        player->Positions = c.positions;
        player->Wage = c.wage;
        Refill();
        const std::string row = RowPath(0) + "/";
        auto& bar = driver.Part<platform::gui::Slider>(row + Table::ROW_CONDITION);
        EXPECT_FLOAT_EQ(bar.Value(), c.condition);
        EXPECT_EQ(driver.Part<platform::gui::Image>(row + Table::ROW_CONDITION + "/Fill Area/Fill").color, c.fill);
        EXPECT_EQ(driver.Part<platform::gui::Image>(row + Table::ROW_MORAL).sprite, c.arrow);
        // Runs up to and including STARS because zero stars has an object of its own; only the
        // matching level may be active.
        for (int level = 0; level <= PlayerPictureTemplates::STARS; ++level) {
            EXPECT_EQ(
                driver.Get(row + Table::ROW_QUALITY + "/Level" + std::to_string(level)).ActiveSelf(), level == c.stars);
        }
        // MR is in none of the cases, so its marker has to stay hidden throughout.
        const std::pair<const char*, Position> markers[] = {{"GK", Position::GK}, {"DC", Position::DC},
            {"DMC", Position::DMC}, {"AML", Position::AML}, {"ST", Position::ST}, {"MR", Position::MR}};
        for (const auto& [marker, position] : markers) {
            const bool listed = std::find(c.positions.begin(), c.positions.end(), position) != c.positions.end();
            EXPECT_EQ(driver.Visible(row + Table::ROW_POSITIONS + "/" + marker), listed) << marker;
        }
        EXPECT_THAT(driver.Text(row + Table::ROW_WAGE), testing::HasSubstr("softcoin"));
    }
    testsupport::ScreenShot::Take(driver, "squad_table_pictures.png");
}

TEST_F(SquadTableTest, TheSquadButtonGlowsWhileAPitchPlayerCannotPlayUntilTheSquadPageIsReached)
{
    // An existing helper is kept; one is made only when the scene has none.
    if (!Core::uiAlertStateHelper) Core::uiAlertStateHelper = std::make_shared<UIAlertStateHelper>();
    auto& pager = driver.Part<platform::gui::HorizontalScrollSnap>(
        std::string(MainFrameTemplates::MAIN_FRAME) + "/" + MainFrameTemplates::PAGER);
    const std::string glow = std::string(MainFrameTemplates::MAIN_FRAME) + "/" + MainFrameTemplates::MENU_BUTTONS + "/"
        + MainFrameTemplates::PAGE_NAMES[3] + "/SquadGlow";
    auto alpha = [&] { return driver.Part<platform::gui::CanvasGroup>(glow).alpha; };
    // Reaching the squad page puts the glow out, so the test has to start from another page.
    pager.GoToScreen(PaginationInterface::HOME_PAGE);
    app.Advance(1.0);
    Player("p4")->BannedDueToRedCard = true; // on the bench: no glow
    Refill();
    // The alpha is compared exactly with 0 and 1, so enough time must pass for it to settle.
    app.Advance(0.5);
    EXPECT_EQ(alpha(), 0.0f);
    Player("p1")->BannedDueToRedCard = true; // in goal
    Refill();
    app.Advance(0.5);
    EXPECT_EQ(alpha(), 1.0f);
    // p1 is still banned here, so it is the visit to the page that ends the glow, not a change in
    // the squad.
    pager.GoToScreen(PaginationInterface::SQUAD_PAGE);
    app.Advance(1.5);
    EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(SquadTableTest, TappingARowOpensThatPlayersDetails)
{
    driver.Tap(RowPath(0));
    app.Advance(1.0);
    ASSERT_TRUE(driver.Exists(PlayerDetailsTemplates::DETAILS_POPUP));
}

TEST_F(SquadTableTest, HostileNamesStayCutInsideTheirRow)
{
    // Mixes a 300-letter word with no place to break, names written as byte escapes, and tags that
    // would set the size to 200 if they were obeyed.
    const std::string names[] = {
        std::string(300, 'W'),
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D \xD7\x94\xD7\xA9\xD7\x97\xD7\xA7\xD7\x9F "
        "\xD7\x94\xD7\x98\xD7\x95\xD7\x91 \xD7\x91\xD7\x99\xD7\x95\xD7\xAA\xD7\xA8",
        "Zalgo Z\xCC\x81\xCC\x82\xCC\x83\xCC\x84\xCC\x85 a\xCC\x86\xCC\x87\xCC\x88\xCC\x89 very long surname indeed",
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 Family Footballer With Emoji "
        "\xF0\x9F\x8F\xB3\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x8C\x88",
        "<color=#FF0000><size=200>Markup</size></color>",
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        Player("p1")->Name = name;
        Refill();
        auto& label = driver.Part<platform::gui::Label>(RowPath(0) + "/" + Table::ROW_NAME);
        EXPECT_EQ(label.Text(), name) << "the stored text stays whole";
        const auto& layout = label.Layout();
        const auto box = label.GetGameObject().GetComponent<platform::gui::RectTransform>()->Size();
        // A long name has to be cut, since wrapping it would add a second line.
        EXPECT_EQ(layout.lineCount, 1);
        // Pieces are measured inside the label's own box, with half a unit of tolerance for
        // rounding: in a box 100 wide, a piece may end at 100.5.
        for (const auto& piece : layout.pieces) {
            EXPECT_GE(piece.x, -0.5f);
            EXPECT_LE(piece.x + piece.width, box.x + 0.5f);
            EXPECT_LE(piece.y + piece.height, box.y + 0.5f);
            EXPECT_EQ(piece.font.pixelSize, int(label.fontSize)) << "no markup is read from a name";
        }
    }
}

} // namespace
