/*
 * Drives the squad page of the main frame by touch: dragging plates, swiping, selecting and
 * tapping. SetUp fills the club with twenty-three players, opens the frame, turns the pager to the
 * squad page and takes the plate manager from there. The tests find plates by player id, press and
 * move at their touch points, and check the player models, the drawing order and the requests at
 * the fake server. Timing tells the gestures apart: a press held still lifts a plate, while a
 * press that moves at once turns the page.
 */
#include "PlayersTestFixture.h"

#include "support/ScreenDriver.h"
#include "support/ScreenShot.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "server/players/PlayerServerSynchronization.h"
#include "squad/plates/PitchTemplates.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/plates/PlayerPlateManager.h"
#include "squad/plates/PlayerPlateStateBehavior.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/popups/PopupManager.h"

#include <gmock/gmock.h>

using platform::engine::GameObject;
using platform::math::Vec2;
using Position = PlayerModel::PlayerPosition;
using testing::UnorderedElementsAre;

namespace {

// The main frame on the squad page at the fake server: the club's line-up as a player sees it.
class LineupPageTest : public PlayersTestFixture {
protected:
    void SetUp() override
    {
        PlayersTestFixture::SetUp();
        platform::gui::Screen::SetSize({1080, 1920});
        testsupport::ScreenDriver::AddEventSystem();
        Core::GameData->Team->Players.clear();
        const std::pair<Position, FieldCoordinate> eleven[]
            = {{Position::GK, {0.5f, 0.05f}}, {Position::DL, {0.15f, 0.25f}}, {Position::DC, {0.38f, 0.22f}},
                {Position::DC, {0.62f, 0.22f}}, {Position::DR, {0.85f, 0.25f}}, {Position::MC, {0.3f, 0.5f}},
                {Position::MC, {0.7f, 0.5f}}, {Position::DMC, {0.5f, 0.4f}}, {Position::AMC, {0.5f, 0.68f}},
                {Position::ST, {0.35f, 0.86f}}, {Position::ST, {0.65f, 0.86f}}};
        for (int i = 0; i < 23; ++i) {
            // Indices 0 to 10 are the eleven on the pitch, 11 to 18 the eight on the bench and 19
            // to 22 the four not called. Ids count from one, so p13 is index 12 and sits on the
            // bench.
            const Position where = i < 11 ? eleven[i].first : (i < 19 ? Position::BENCH : Position::NOT_CALLED);
            auto player = AddPlayer("p" + std::to_string(i + 1), where);
            if (i < 11) player->FieldCoordinate = eleven[i].second;
            // The order starts again at zero in each group off the pitch: p13 gets 12 - 11 = 1,
            // p20 gets 19 - 19 = 0. Players on the pitch get -10, outside both ranges.
            player->OrderOutOfField = i < 11 ? -10 : (i < 19 ? i - 11 : i - 19);
            player->Dorsal = i + 1;
            // The remainders spread the values without randomness, so each run and each screenshot
            // shows the same squad. Quality stays within 45 to 84, and index 10 gets 45 + 70 % 40
            // = 75.
            player->Quality = 45 + (i * 7) % 40;
            player->ContractExpireYears = i == 20 ? 0 : 2;
            // p14, on the bench, is the one injured player; the select mode test needs his plate
            // to be blocked.
            player->PendingInjuryDays = i == 13 ? 3 : 0;
            player->Condition = float(40 + (i * 13) % 60);
            player->Moral = (i * 17) % 100;
            player->Positions = {i < 11 ? where : Position::MC};
        }
        Core::GameData->Team->LocalJerseyPrimaryColor = CustomizationColor::DARK_BLUE;
        Core::GameData->Team->LocalJerseySecondaryColor = CustomizationColor::YELLOW;
        sync = &GameObject::Create("Squad Sync")->AddComponent<PlayerServerSynchronization>();
        frame = platform::engine::Instantiate(MainFrameTemplates::MainFrame());
        Advance(0.5);
        Pager().GoToScreen(PaginationInterface::SQUAD_PAGE);
        Advance(1.5);
        // Taken only after the page has been shown and had time to build its plates. The fatal
        // check below ends the setup, and GoogleTest then skips the test body, so no test runs
        // with a null manager.
        manager = Core::playerPlateManager.Get();
        ASSERT_NE(manager, nullptr);
    }

    void Advance(double seconds) { app.Advance(seconds); }

    platform::gui::HorizontalScrollSnap& Pager()
    {
        return *frame->Find(MainFrameTemplates::PAGER)->GetComponent<platform::gui::HorizontalScrollSnap>();
    }

    // Looks the plate up anew on each call, by the player it shows now. An id without a plate
    // throws, which GoogleTest reports as a failure with this text.
    GameObject& PlateOf(const std::string& id)
    {
        for (const auto& record : manager->GetLoadedPlates()) {
            if (record.plateController->GetPlayerModel()->Id == id) return *record.plateObject;
        }
        throw std::runtime_error("no plate shows " + id);
    }

    Vec2 At(const std::string& id) { return driver.TouchPointOf(PlateOf(id)); }

    // Holding the finger still for half a second is what lifts a plate; a move without this wait
    // counts as a swipe.
    void Lift(Vec2 from)
    {
        driver.PressAt(from);
        Advance(0.5);
    }

    // Moves in eight equal steps, one per frame at sixty frames a second, as a finger would. From
    // x = 0 to x = 80 the driver sees 10, 20 and so on up to exactly 80. The start is not sent
    // again, because the press already happened there.
    void MoveTo(Vec2 from, Vec2 to)
    {
        for (int step = 1; step <= 8; ++step) {
            const float t = float(step) / 8.0f;
            driver.MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Advance(1.0 / 60.0);
        }
    }

    // Collects the player ids from the bodies of all "player_update" requests so far. An empty
    // result means that no changed player has been sent.
    std::vector<std::string> BatchIds()
    {
        std::vector<std::string> ids;
        for (const auto& r : server.Requests()) {
            if (r.Param("req") != "player_update") continue;
            const auto body = nlohmann::json::parse(r.body);
            for (const auto& p : body["players"]) ids.push_back(p["id"]);
        }
        return ids;
    }

    testsupport::ScreenDriver driver{app};
    platform::engine::Ref<GameObject> frame;
    PlayerServerSynchronization* sync = nullptr;
    PlayerPlateManager* manager = nullptr;
};

TEST_F(LineupPageTest, ABenchPlateDraggedOntoAPitchPlateSwapsThemAndTheBatchLeavesWithThePage)
{
    testsupport::ScreenShot::Take(driver, "squad_lineup.png");
    EXPECT_EQ(manager->GetNumberOfPlatesInField(), 11);
    EXPECT_EQ(manager->GetPlatesInBench().size(), 8u);

    // Both points are read before the lift, while the plates still rest in their places.
    const Vec2 substitute = At("p13");
    const Vec2 striker = At("p10");
    Lift(substitute);
    // Stops 40 short of the striker so that the picture and the order check catch the plate while
    // it is still held; the second move below ends on him.
    MoveTo(substitute, {striker.x, striker.y - 40});
    testsupport::ScreenShot::Take(driver, "lifted_plate.png");
    // Lifted, the plate is drawn over every other.
    GameObject& lifted = PlateOf("p13");
    EXPECT_EQ(lifted.GetSiblingIndex(), int(lifted.Parent()->ChildCount()) - 1);
    MoveTo({striker.x, striker.y - 40}, striker);
    driver.ReleaseAt(striker);
    Advance(1.0);

    // The swap exchanges places completely: p13 takes p10's position and coordinate, although his
    // own position is MC, and p10 gets the bench with order 1, which was p13's.
    auto p13 = Core::GameData->GetPlayerById("p13");
    auto p10 = Core::GameData->GetPlayerById("p10");
    EXPECT_EQ(p13->CurrentPositionInField, Position::ST);
    EXPECT_EQ(p13->FieldCoordinate, (FieldCoordinate{0.35f, 0.86f}));
    EXPECT_EQ(p10->CurrentPositionInField, Position::BENCH);
    EXPECT_EQ(p10->OrderOutOfField, 1);
    // Drawn by height: the substitute up front lies under the midfielder below him and over nobody lower.
    EXPECT_LT(PlateOf("p13").GetSiblingIndex(), PlateOf("p6").GetSiblingIndex());
    // A lower sibling index is drawn earlier and so lies underneath. The heights 0.86, 0.5 and
    // 0.05 of p13, p6 and p1 must therefore give rising indices.
    EXPECT_LT(PlateOf("p6").GetSiblingIndex(), PlateOf("p1").GetSiblingIndex());
    EXPECT_TRUE(BatchIds().empty()) << "nothing goes before the page is left";

    // A sideways swipe that starts on a plate turns the page, which sends the batch.
    const Vec2 from = At("p6");
    // No time passes between the press and the first move, so p6's plate is not lifted. Eight
    // steps of 70 make 560, more than half of the 1080 wide screen.
    driver.PressAt(from);
    for (int step = 1; step <= 8; ++step) driver.MoveTo({from.x + 70.0f * float(step), from.y});
    driver.ReleaseAt({from.x + 560.0f, from.y});
    ASSERT_TRUE(PumpUntil([this] { return !BatchIds().empty(); }));
    EXPECT_NE(Pager().CurrentPage(), PaginationInterface::SQUAD_PAGE);
    // The batch holds just the two players whose places changed, in any order. p6, on whose plate
    // the swipe began, is not in it and keeps his position.
    EXPECT_THAT(BatchIds(), UnorderedElementsAre("p13", "p10"));
    EXPECT_EQ(Core::GameData->GetPlayerById("p6")->CurrentPositionInField, Position::MC);
}

TEST_F(LineupPageTest, TheFacesAndSelectModeAsShown)
{
    Core::events->Trigger(EventSystems::PlatesStartSwapping{});
    Advance(0.5);
    EXPECT_TRUE(PlateOf("p2").Find(PitchTemplates::PLATE_CONDITION_FACE)->ActiveSelf());
    testsupport::ScreenShot::Take(driver, "condition_face.png");
    Core::events->Trigger(EventSystems::PlatesStartSwapping{});

    manager->SetPlatesBehaviour(int(PlayerPlateStateBehavior::BehaviourType::SELECT_UNSELECT));
    // Starts from a known state with nothing chosen, so that the selection later holds only what
    // the taps added.
    for (const auto& record : manager->GetLoadedPlates()) record.plateStateBehaviour->Unselect(false);
    Advance(0.2);
    // Two plates on the pitch and one on the bench, p16, so selection is tried in both areas.
    // Press and release at one point, with no wait between them, make a tap and not a lift.
    for (const char* id : {"p2", "p6", "p16"}) {
        const Vec2 at = At(id);
        driver.PressAt(at);
        driver.ReleaseAt(at);
        Advance(0.2);
    }
    testsupport::ScreenShot::Take(driver, "select_mode.png");
    // Unselected plates are dimmed, the chosen three are not.
    EXPECT_TRUE(PlateOf("p3").Find(PitchTemplates::PLATE_UNSELECTED)->ActiveSelf());
    EXPECT_FALSE(PlateOf("p2").Find(PitchTemplates::PLATE_UNSELECTED)->ActiveSelf());
    EXPECT_TRUE(PlateOf("p14").Find(PitchTemplates::PLATE_UNSELECTED)->ActiveSelf()) << "the blocked plate too";
    std::vector<std::string> selected;
    for (const auto& player : manager->GetSelectedPlayers()) selected.push_back(player->Id);
    EXPECT_THAT(selected, UnorderedElementsAre("p2", "p6", "p16"));
    // The injured player's plate is blocked in select mode and ignores the tap.
    const Vec2 injured = At("p14");
    driver.PressAt(injured);
    driver.ReleaseAt(injured);
    // Still the three chosen before, so the tap on p14 neither added him nor cleared the others.
    EXPECT_EQ(manager->GetSelectedPlayers().size(), 3u);
}

} // namespace

namespace {

TEST_F(LineupPageTest, ATapOnAPlateOpensThePlayersDetails)
{
    // The setup of this page makes no popup manager or back key, so the test adds them before the
    // tap that needs them.
    auto popups = GameObject::Create("Popups");
    popups->AddComponent<HardwareBackButtonBehavior>();
    popups->AddComponent<PopupManager>();
    driver.Tap(PlateOf("p10"));
    Advance(1.0);
    ASSERT_TRUE(driver.Exists(PlayerDetailsTemplates::DETAILS_POPUP));
    // Compared with the model's own name rather than a literal, since the setup of this page gives
    // its players no names itself.
    EXPECT_EQ(driver.Text(testsupport::PartPath({PlayerDetailsTemplates::DETAILS_POPUP, PlayerDetailsTemplates::NAME})),
        Core::GameData->GetPlayerById("p10")->Name);
}

} // namespace
