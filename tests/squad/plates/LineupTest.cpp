/*
 * Drives the line-up screen with simulated touches and data events and checks that players, plates
 * and club data stay in step. Squad() fills Core::GameData->Team, then Show() instantiates the
 * screen and fetches the plate manager, which the plate lookups need. Tests press, move and
 * release through the driver, or change the model first and then trigger an event, and compare
 * positions, orders, alphas and plate counts. Plates are found by the player they show, so after a
 * swap the same lookup leads to another plate object.
 */
#include "support/UiFixture.h"

#include "competitions/matches/MatchModel.h"
#include "core/assets/ImageLoader.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/GlobalConsts.h"
#include "core/settings/Preferences.h"
#include "core/time/DateUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/players/PlayerServerSynchronization.h"
#include "squad/areas/DropArea.h"
#include "squad/clubimage/CustomizationColorPalette.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/opponent/OpponentPlayerPlateController.h"
#include "squad/opponent/OpponentSquadController.h"
#include "squad/plates/PitchSprites.h"
#include "squad/plates/PitchTemplates.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/plates/PlayerPlateGlowAnimation.h"
#include "squad/plates/PlayerPlateHelper.h"
#include "squad/plates/PlayerPlateManager.h"
#include "squad/plates/PlayerPlateStateBehavior.h"
#include "squad/positioner/FieldViewer.h"
#include "squad/positioner/PlatePositioner.h"
#include "support/FramePump.h"
#include "support/ScreenShot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

using platform::engine::GameObject;
using platform::math::Vec2;
using Position = PlayerModel::PlayerPosition;

namespace {

// The line-up on a portrait screen with a squad of eleven, eight on the bench and the rest in
// the reserves; the line-up batch collects what the drops change.
class LineupTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Core::GameData->Team = std::make_shared<TeamModel>();
        Core::GameData->Team->Id = "club-1";
        // The component sits on the main scene rather than on the line-up, so the batch it
        // collects can be read through PendingCount() after a drop.
        sync = &mainScene->AddComponent<PlayerServerSynchronization>();
        // Both callbacks capture the fixture and just count. GoogleTest builds a new fixture for
        // each test, so the counts start at zero and cover everything since SetUp(), the opening
        // of the screen included.
        Keep(Core::events->Subscribe(EventSystems::EventCallback<EventSystems::PlayerPlatesPoolUpdated>::Calling(
            [this] { ++poolUpdates; }, std::nullopt)));
        Keep(Core::events->Subscribe(EventSystems::EventCallback<EventSystems::PlayerPlateStartDraggin>::Calling(
            [this] { ++lifts; }, std::nullopt)));
    }

    std::shared_ptr<PlayerModel> Add(const std::string& id, Position position, FieldCoordinate at = {}, int order = 0)
    {
        auto player = std::make_shared<PlayerModel>();
        player->Id = id;
        player->Uid = "u-" + id;
        player->Name = "Player " + id;
        // Shirt number and quality come from the list size before the push, so they differ from
        // player to player: the first gets 1 and 40, the twelfth 12 and 51.
        player->Dorsal = int(Core::GameData->Team->Players.size()) + 1;
        player->Quality = 40 + int(Core::GameData->Team->Players.size());
        player->CurrentPositionInField = position;
        player->FieldCoordinate = at;
        player->OrderOutOfField = order;
        player->ContractExpireYears = 2;
        player->Condition = 90;
        player->Moral = 80;
        // Bench and reserves are places, not roles, so a player there is given MC as his role. A
        // starter's role is the position he stands in.
        player->Positions = {position == Position::BENCH || position == Position::NOT_CALLED ? Position::MC : position};
        Core::GameData->Team->Players.push_back(player);
        return player;
    }

    // Eleven on the pitch, `bench` on the bench, the rest of `size` in the reserves.
    void Squad(int size, int bench = 8)
    {
        // The order fixes the ids the tests use: index 0 becomes p1, the keeper, index 5 is p6 in
        // midfield and index 9 is p10, a striker. Coordinates are fractions of the pitch, with y
        // growing from the keeper towards the strikers.
        const std::pair<Position, FieldCoordinate> eleven[]
            = {{Position::GK, {0.5f, 0.05f}}, {Position::DL, {0.15f, 0.25f}}, {Position::DC, {0.38f, 0.22f}},
                {Position::DC, {0.62f, 0.22f}}, {Position::DR, {0.85f, 0.25f}}, {Position::MC, {0.3f, 0.5f}},
                {Position::MC, {0.7f, 0.5f}}, {Position::DMC, {0.5f, 0.4f}}, {Position::AMC, {0.5f, 0.68f}},
                {Position::ST, {0.35f, 0.86f}}, {Position::ST, {0.65f, 0.86f}}};
        for (int i = 0; i < size; ++i) {
            const std::string id = "p" + std::to_string(i + 1);
            // With size 22 and a bench of 8, p1 to p11 start, p12 to p19 get bench orders 0 to 7
            // and p20 to p22 get reserve orders 0 to 2. Orders restart at zero in each area, and
            // starters carry the constant for having none.
            if (i < 11) {
                Add(id, eleven[i].first, eleven[i].second, GlobalConsts::INVALID_PLAYER_ORDER_OUT_OF_FIELD);
            } else if (i < 11 + bench) {
                Add(id, Position::BENCH, {}, i - 11);
            } else {
                Add(id, Position::NOT_CALLED, {}, i - 11 - bench);
            }
        }
    }

    void Show()
    {
        // The squad has to be in the team before this call, because the plates are bound while the
        // half second below runs. The manager is read from Core after that, and ASSERT_NE needs a
        // function that returns void, so the result goes into a field.
        lineup = platform::engine::Instantiate(
            platform::engine::Template(platform::gui::ui::Screen("Squad", {PitchTemplates::Lineup()})));
        Advance(0.5);
        manager = Core::playerPlateManager.Get();
        ASSERT_NE(manager, nullptr);
    }

    GameObject& PlateOf(const std::shared_ptr<PlayerModel>& player)
    {
        // Compares player pointers, not ids, and throws when no plate matches, so a test stops
        // with the player's id in the message. The answer holds until the next swap or rebind; a
        // test that wants to follow one plate through a drop must keep the reference from before.
        for (const auto& record : manager->GetLoadedPlates()) {
            if (record.plateController->GetPlayerModel() == player) return *record.plateObject;
        }
        throw std::runtime_error("no plate shows " + player->Id);
    }

    std::shared_ptr<PlayerModel> Player(const std::string& id) const { return Core::GameData->GetPlayerById(id); }

    Vec2 At(const std::shared_ptr<PlayerModel>& player) { return driver.TouchPointOf(PlateOf(player)); }

    // A press held until the plate lifts, then moves to `to` a few steps at a time.
    void LiftAndMove(Vec2 from, Vec2 to, int pointer = 0)
    {
        driver.PressAt(from, pointer);
        // Holding still for half a second is what lifts the plate. The swipes in the gesture test
        // move at once after the press and lift nothing.
        Advance(0.5);
        // Six moves with a frame after each let the drag pass through points in between. From x
        // 100 to x 700 they fall on 200, 300 and so on up to 700; the last t is exactly 1, so the
        // pointer ends on the target.
        for (int step = 1; step <= 6; ++step) {
            const float t = float(step) / 6.0f;
            driver.MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, pointer);
            Frame();
        }
    }

    void Release(Vec2 at, int pointer = 0)
    {
        driver.ReleaseAt(at, pointer);
        // Gives the drop half a second to settle before anything is checked. A test that must look
        // right after the drop calls driver.ReleaseAt() itself.
        Advance(0.5);
    }

    // Every player of the squad is on exactly one loaded plate, and every loaded plate shows one.
    void ExpectEachPlayerOnOnePlate(std::size_t expectedPlates)
    {
        // Counting by pointer makes the two checks work together: 20 loaded plates with every
        // count at one can only mean 20 different players. A loaded plate without a player fails
        // at once.
        std::map<PlayerModel*, int> shown;
        for (const auto& record : manager->GetLoadedPlates()) {
            ASSERT_TRUE(record.plateController->GetPlayerModel());
            ++shown[record.plateController->GetPlayerModel().get()];
        }
        EXPECT_EQ(manager->GetLoadedPlates().size(), expectedPlates);
        for (const auto& [player, count] : shown) EXPECT_EQ(count, 1) << player->Id;
    }

    std::map<std::string, std::pair<Position, FieldCoordinate>> Positions() const
    {
        // A copy keyed by id, so a snapshot from before a gesture can be compared with == and a
        // single player can be erased from it. The order outside the pitch is not part of it.
        std::map<std::string, std::pair<Position, FieldCoordinate>> all;
        for (const auto& p : Core::GameData->Team->Players)
            all[p->Id] = {p->CurrentPositionInField, p->FieldCoordinate};
        return all;
    }

    GameObject& Sheet() { return *lineup->Find(std::string(PitchTemplates::LINEUP) + "/" + PitchTemplates::SHEET); }
    GameObject& OpponentSwap()
    {
        return *lineup->Find(std::string(PitchTemplates::LINEUP) + "/" + PitchTemplates::OPPONENT_SWAP_BUTTON);
    }
    OpponentSquadController& Overlay()
    {
        return *lineup->Find(std::string(PitchTemplates::LINEUP) + "/" + PitchTemplates::OPPONENT_OVERLAY)
                    ->GetComponent<OpponentSquadController>();
    }
    float OverlayAlpha() { return Overlay().GetComponent<platform::gui::CanvasGroup>()->alpha; }
    float OwnPlatesAlpha() { return manager->GetComponent<platform::gui::CanvasGroup>()->alpha; }
    Vec2 PitchPoint(FieldCoordinate at)
    {
        auto field = Sheet().Find("Field")->GetComponent<platform::gui::RectTransform>();
        // Uses the plate helper with the Field's actual rect, so expected points follow the
        // laid-out size of the pitch instead of fixed pixel values.
        return PlayerPlateHelper::GetPlatePositionRelativeToParent(at, *field);
    }
    OpponentPlayerPlateController* OpponentPlateOf(const std::string& id)
    {
        // Returns null instead of throwing because tests also check that a player has no plate.
        // Empty references and plates without a player are passed over; whether a plate is active
        // is not looked at.
        for (const auto& plate : Overlay().opponentPlates) {
            if (plate && plate->GetPlayerModel() && plate->GetPlayerModel()->Id == id) return plate.Get();
        }
        return nullptr;
    }

    // A rival with eleven starters in a 4-4-2 and two substitutes.
    std::shared_ptr<TeamModel> Rival()
    {
        static constexpr FieldCoordinate FORMATION[] = {{0.5f, 0.05f}, {0.12f, 0.24f}, {0.37f, 0.2f}, {0.63f, 0.2f},
            {0.88f, 0.24f}, {0.12f, 0.5f}, {0.37f, 0.46f}, {0.63f, 0.46f}, {0.88f, 0.5f}, {0.35f, 0.8f}, {0.65f, 0.8f}};
        auto rival = std::make_shared<TeamModel>();
        rival->Id = "club-9";
        rival->Name = "Rival Town";
        rival->LocalJerseyPrimaryColor = CustomizationColor::GREEN;
        rival->LocalJerseySecondaryColor = CustomizationColor::WHITE;
        rival->AwayJerseyPrimaryColor = CustomizationColor::YELLOW;
        rival->AwayJerseySecondaryColor = CustomizationColor::BLACK;
        // The players' own record of their club, as the server sends it: no squad inside.
        auto kit = std::make_shared<TeamModel>(*rival);
        // The kit copy was taken while the rival had no players. Giving them the rival itself
        // would make a ring of shared pointers, team to player and back, that would never be
        // freed.
        for (int i = 0; i < 13; ++i) {
            auto player = std::make_shared<PlayerModel>();
            player->Id = "r" + std::to_string(i + 1);
            player->Name = "Rival " + std::to_string(i + 1);
            player->Dorsal = i + 1;
            player->SimplifiedTeam = kit;
            player->Quality = 50 + i;
            player->Positions = {Position::MC};
            // Every starter, keeper included, is given MC, so MC is how a test tells starters from
            // the rest: r1 to r11 start, r12 is on the bench and r13 is not called up.
            player->CurrentPositionInField = i < 11 ? Position::MC : (i == 11 ? Position::BENCH : Position::NOT_CALLED);
            player->FieldCoordinate = i < 11 ? FORMATION[i] : FieldCoordinate{};
            rival->Players.push_back(player);
        }
        return rival;
    }

    void OpponentArrives(std::shared_ptr<TeamModel> rival)
    {
        // The event carries no team, so the rival has to be in GameData before it is triggered.
        // The frame afterwards lets the screen take it in.
        Core::GameData->nextOpponentTeam = std::move(rival);
        Core::events->Trigger(EventSystems::DataReceived::NextOpponentTeamCached{});
        Frame();
    }

    void NextMatch(bool atHome)
    {
        // Turns the tutorial off, so the opponent comes from the match set up here and not from
        // the tutorial's own rival.
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
        auto match = std::make_shared<MatchModel>();
        match->Id = "m1";
        // Counted from server time and a day ahead, so the match is still to come when the
        // calendar is read.
        match->Schedule = Core::dateUtils->GetServerNowTime() + std::chrono::hours{24};
        auto rivalInfo = std::make_shared<TeamModel>();
        rivalInfo->Id = "club-9";
        auto ownInfo = std::make_shared<TeamModel>();
        // The side that carries our own club id is what tells a home match from an away one, so
        // the id is copied from the team and not typed again.
        ownInfo->Id = Core::GameData->Team->Id;
        (atHome ? match->LocalTeam : match->AwayTeam).Info = ownInfo;
        (atHome ? match->AwayTeam : match->LocalTeam).Info = rivalInfo;
        // The club keeps the calendar it made from its first list: change that list in place.
        auto& matches = Core::GameData->Team->CalendarMatches;
        if (!matches) matches = std::make_shared<std::vector<std::shared_ptr<MatchModel>>>();
        matches->assign({match});
    }

    // Plain pointers to components that belong to their game objects. manager stays null until
    // Show() has run, so helpers that read it must not be called earlier.
    PlayerServerSynchronization* sync = nullptr;
    PlayerPlateManager* manager = nullptr;
    platform::engine::Ref<GameObject> lineup;
    int poolUpdates = 0;
    int lifts = 0;
};

TEST_F(LineupTest, ThePoolBindsOnePlatePerPlayerAndGrowsWithAPurchase)
{
    Squad(20);
    Show();
    ExpectEachPlayerOnOnePlate(20);
    // Twenty bound and ten empty plates make a pool of thirty. Of the twenty, eleven stand on the
    // pitch and eight on the bench, which leaves p20 in the reserves.
    EXPECT_EQ(manager->GetEmptyPlates().size(), 10u);
    EXPECT_EQ(manager->GetNumberOfPlatesInField(), 11);
    EXPECT_EQ(manager->GetPlatesInBench().size(), 8u);

    // Add() puts the player into the team's list before the event names him, so list and event
    // agree when the pool binds a plate.
    auto bought = Add("p21", Position::NOT_CALLED, {}, 2);
    Core::events->Trigger(EventSystems::DataReceived::PlayerPurchased{bought});
    Advance(0.1);
    ExpectEachPlayerOnOnePlate(21);
    // The counter runs from SetUp(), so one means that the purchase raised the event once and that
    // opening the screen raised none.
    EXPECT_EQ(poolUpdates, 1);
    EXPECT_TRUE(PlateOf(bought).ActiveInHierarchy());
}

TEST_F(LineupTest, ASquadLargerThanThePoolFillsEveryPlateOnceAndLosesNobodyFromTheSquad)
{
    // Eleven starters, eight substitutes and sixteen reserves are more players than there are
    // plates. Some reserves stay without one, yet the team's list must not shrink to fit.
    Squad(35, 8);
    Show();
    ExpectEachPlayerOnOnePlate(std::size_t(PitchTemplates::PLATE_POOL_SIZE));
    EXPECT_EQ(Core::GameData->Team->Players.size(), 35u);
    // The same player twice in the list still gets one plate.
    Core::GameData->Team->Players.push_back(Core::GameData->Team->Players.front());
    // The list now has 36 entries for 35 players, with p1 both first and last. Binding by entry
    // instead of by player would show him twice.
    Core::events->Trigger(EventSystems::DataReceived::PlayerSquadUpdated{});
    Advance(0.1);
    ExpectEachPlayerOnOnePlate(std::size_t(PitchTemplates::PLATE_POOL_SIZE));
}

TEST_F(LineupTest, GridsPlaceTheirPlatesByOrderAndThePitchByCoordinate)
{
    Squad(22);
    Show();
    auto* positioner = Core::platePositioner.Get();
    ASSERT_NE(positioner, nullptr);
    DropArea* bench = positioner->BenchArea();
    ASSERT_NE(bench, nullptr);
    // Eight substitutes fill the eight cells, so a cell left free would mean that a plate went
    // astray.
    EXPECT_EQ(bench->GetEmptySlots(), 0);
    // Bench orders 0..7 fill the 4 x 2 grid row by row from the top left.
    for (int order = 0; order < 8; ++order) {
        // Bench order 0 belongs to p12, so order 5 is p17, expected in row 5 / 4 = 1 and column 5
        // % 4 = 1.
        auto player = Player("p" + std::to_string(12 + order));
        const Vec2 at = PlateOf(player).GetComponent<platform::gui::RectTransform>()->AnchoredPosition();
        const Vec2 cell = bench->CellCenter(order / 4, order % 4);
        EXPECT_FLOAT_EQ(at.x, cell.x) << order;
        EXPECT_FLOAT_EQ(at.y, cell.y) << order;
    }
    // The plate lower on the pitch is drawn over the one above it.
    const int keeper = PlateOf(Player("p1")).GetSiblingIndex();
    const int striker = PlateOf(Player("p10")).GetSiblingIndex();
    // p1 stands at y 0.05 and p10 at y 0.86. Later siblings are drawn over earlier ones, so the
    // keeper needs the higher index.
    EXPECT_GT(keeper, striker);
}

TEST_F(LineupTest, DraggingABenchPlateOntoAPitchPlateExchangesTheTwoPlayersAtOnce)
{
    Squad(22);
    Show();
    auto substitute = Player("p14");
    auto striker = Player("p10");
    // Place and order are copied out before the drag, because the drop changes both players in
    // place.
    const FieldCoordinate strikerAt = striker->FieldCoordinate;
    const int substituteOrder = substitute->OrderOutOfField;
    // Kept as a reference on purpose: after the drop PlateOf(striker) would find the plate on the
    // bench instead.
    GameObject& targetPlate = PlateOf(striker);
    const Vec2 target = At(striker);
    LiftAndMove(At(substitute), target);
    EXPECT_EQ(lifts, 1);
    Release(target);

    // The position comes from the place taken over, not from the player: p14 lists MC as his one
    // role and still becomes ST here.
    EXPECT_EQ(substitute->CurrentPositionInField, Position::ST);
    EXPECT_EQ(substitute->FieldCoordinate, strikerAt);
    EXPECT_EQ(striker->CurrentPositionInField, Position::BENCH);
    // The pitch player had no out-of-field order to give: the substitute keeps his, the striker takes it.
    EXPECT_EQ(striker->OrderOutOfField, substituteOrder);
    EXPECT_EQ(substitute->OrderOutOfField, substituteOrder);
    // The target plate, where it stood, now shows the substitute.
    EXPECT_EQ(targetPlate.GetComponent<PlayerPlateController>()->GetPlayerModel(), substitute);
    // Both players changed, so two entries wait in the batch, one for each side of the exchange.
    EXPECT_EQ(sync->PendingCount(), 2u);
    ExpectEachPlayerOnOnePlate(22);
}

TEST_F(LineupTest, GesturesThatEndNowhereChangeNoPlayer)
{
    Squad(22);
    Show();
    // The blocks below share this snapshot and run in order. The second-finger block really moves
    // p6 and replaces it; the others must leave it as it is.
    auto before = Positions();
    auto mover = Player("p6");
    const Vec2 home = PlateOf(mover).GetComponent<platform::gui::RectTransform>()->AnchoredPosition();

    {
        SCOPED_TRACE("dropped outside every area");
        // The point lies outside every drop area, so the plate has to return to the anchored
        // position it started from, not merely leave the model unchanged.
        LiftAndMove(At(mover), {540, 3000});
        Release({540, 3000});
        const Vec2 back = PlateOf(mover).GetComponent<platform::gui::RectTransform>()->AnchoredPosition();
        EXPECT_FLOAT_EQ(back.x, home.x);
        EXPECT_FLOAT_EQ(back.y, home.y);
    }
    {
        SCOPED_TRACE("a sideways swipe before the lift");
        const int liftsBefore = lifts;
        const Vec2 from = At(mover);
        driver.PressAt(from);
        // Six moves of 60 reach 360 to the side with no hold before them, so the gesture counts as
        // a swipe and the lift count must stay the same.
        for (int step = 1; step <= 6; ++step) driver.MoveTo({from.x + 60.0f * float(step), from.y});
        driver.ReleaseAt({from.x + 360.0f, from.y});
        Advance(0.5);
        EXPECT_EQ(lifts, liftsBefore);
    }
    {
        SCOPED_TRACE("an upward swipe before the lift scrolls the line-up");
        const int liftsBefore = lifts;
        auto sheet = lineup->Find(std::string(PitchTemplates::LINEUP) + "/" + PitchTemplates::SHEET)
                         ->GetComponent<platform::gui::RectTransform>();
        const Vec2 scrolled = sheet->AnchoredPosition();
        const Vec2 from = At(Player("p2"));
        driver.PressAt(from);
        for (int step = 1; step <= 6; ++step) driver.MoveTo({from.x, from.y + 40.0f * float(step)});
        driver.ReleaseAt({from.x, from.y + 240.0f});
        Advance(0.5);
        EXPECT_EQ(lifts, liftsBefore);
        EXPECT_GT(sheet->AnchoredPosition().y, scrolled.y);
        // Puts the scroll back by hand, so the blocks after this one find the line-up where it was
        // before the swipe.
        sheet->SetAnchoredPosition(scrolled);
        Frame();
    }
    {
        SCOPED_TRACE("a second finger while a plate is lifted");
        // A static switch that reaches beyond this block, so it is turned off again at the end.
        // Without it the second press could not be tried as a finger of its own.
        platform::gui::EventSystem::SetMultiTouchEnabled(true);
        const Vec2 other = At(Player("p7"));
        const int liftsBefore = lifts;
        // Both arguments are worked out before the press, so the target is 20 below the plate's
        // resting place and still on the pitch.
        LiftAndMove(At(mover), {At(mover).x, At(mover).y - 20});
        driver.PressAt(other, 1);
        Advance(0.5);
        EXPECT_EQ(lifts, liftsBefore + 1) << "the second finger lifts nothing";
        driver.ReleaseAt(other, 1);
        Release({At(mover).x, At(mover).y});
        // The lifted plate landed on the pitch a little lower: only its own player moved.
        auto after = Positions();
        // p6 did move, so he is taken out of both snapshots and the rest must match. The snapshot
        // is then taken afresh for the last block.
        after.erase("p6");
        before.erase("p6");
        EXPECT_EQ(after, before);
        before = Positions();
        platform::gui::EventSystem::SetMultiTouchEnabled(false);
    }
    {
        SCOPED_TRACE("the squad rebinds on an answer mid-drag");
        const Vec2 target = At(Player("p14"));
        LiftAndMove(At(mover), target);
        // The rebind arrives between the last move and the release. The release over p14 must then
        // exchange nobody, which the final comparison proves.
        Core::events->Trigger(EventSystems::DataReceived::PlayerSquadUpdated{});
        Frame();
        Release(target);
    }
    EXPECT_EQ(Positions(), before);
    ExpectEachPlayerOnOnePlate(22);
}

TEST_F(LineupTest, APlateDestroyedMidDragTakesNoPlayerWithIt)
{
    Squad(22);
    Show();
    const auto before = Positions();
    auto mover = Player("p6");
    const Vec2 target = At(Player("p14"));
    LiftAndMove(At(mover), target);
    // The plate goes while the finger still holds it. The move and release that follow reach a
    // gesture without a plate and must leave p6 in his place.
    platform::engine::Object::Destroy(PlateOf(mover));
    Frame();
    driver.MoveTo({target.x + 5, target.y});
    Release(target);
    EXPECT_EQ(Positions(), before);
    // The squad still has 22 players, but p6 has lost his plate, so 21 are loaded. The next squad
    // update binds him to one of the spare plates.
    ExpectEachPlayerOnOnePlate(21);
    Core::events->Trigger(EventSystems::DataReceived::PlayerSquadUpdated{});
    Advance(0.5);
    ExpectEachPlayerOnOnePlate(22);
}

TEST_F(LineupTest, PlatesWearTheClubsOwnJerseyPatternAndNoOtherDesign)
{
    auto design = [](const std::string& id) {
        auto d = std::make_shared<ClubImageCustomizationModel>();
        d->Id = id;
        d->PrimaryPlatePatternImage = "http://127.0.0.1/" + id + "_plate_primary.png";
        d->SecondaryPlatePatternImage = "http://127.0.0.1/" + id + "_plate_secondary.png";
        // Differs from the two plate images, so a loader that reads the wrong field shows up in
        // its address.
        d->PrimaryPatternImage = "http://127.0.0.1/" + id + "_primary.png";
        return d;
    };
    Core::GameData->ClubImageJerseyCustomizations
        = std::make_shared<std::vector<std::shared_ptr<ClubImageCustomizationModel>>>(
            std::vector{design("stripes"), design("hoops")});
    // "hoops" stands second in the list, so taking the first design instead of the club's own
    // would fail.
    Core::GameData->Team->LocalJerseyCustomizationId = "hoops";
    Core::GameData->Team->LocalJerseyPrimaryColor = CustomizationColor::RED;
    Squad(12);
    Show();
    PlayerPlateController& plate = *PlateOf(Player("p1")).GetComponent<PlayerPlateController>();
    ASSERT_TRUE(plate.primaryPatternImageLoader);
    ASSERT_TRUE(plate.secondaryPatternImageLoader);
    EXPECT_EQ(plate.primaryPatternImageLoader->Url(), "http://127.0.0.1/hoops_plate_primary.png");
    EXPECT_EQ(plate.secondaryPatternImageLoader->Url(), "http://127.0.0.1/hoops_plate_secondary.png");

    // A design the club does not have leaves the plain shirt, not the first design of the list.
    Core::GameData->Team->LocalJerseyCustomizationId = "unknown";
    // The plate learns of the new id through this event; changing the team alone tells it nothing.
    Core::events->Trigger(EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated{});
    EXPECT_EQ(plate.primaryPatternImageLoader->Url(), "");
    EXPECT_EQ(plate.secondaryPatternImageLoader->Url(), "");
    EXPECT_EQ(plate.primaryPattern->sprite, PitchSprites::JERSEY);
}

TEST_F(LineupTest, TheOpponentSwapButtonLaysTheRivalsElevenMirroredOverTheDimmedLineUp)
{
    Squad(22);
    Show();
    EXPECT_FALSE(driver.Interactable(OpponentSwap())) << "no opponent known yet";
    auto rival = Rival();
    OpponentArrives(rival);
    ASSERT_TRUE(driver.Interactable(OpponentSwap()));

    driver.Tap(OpponentSwap());
    Advance(0.3);
    EXPECT_TRUE(Overlay().ShowingOpponentSquad());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(OwnPlatesAlpha(), OpponentSquadController::DIMMED_PLATES_ALPHA);
    // Starters only, and each stands where our player at the mirrored point would.
    EXPECT_EQ(OpponentPlateOf("r12"), nullptr);
    EXPECT_EQ(OpponentPlateOf("r13"), nullptr);
    for (const auto& player : rival->Players) {
        if (player->CurrentPositionInField != Position::MC) continue;
        auto* plate = OpponentPlateOf(player->Id);
        ASSERT_NE(plate, nullptr) << player->Id;
        const Vec2 at = plate->Rect()->AnchoredPosition();
        // The rival is turned half round: r2 at (0.12, 0.24) is expected at (0.88, 0.76). It also
        // puts r11, at y 0.8, down to 0.2 and the keeper r1 up to 0.95, which decides the drawing
        // order checked below.
        const Vec2 mirrored = PitchPoint({1.0f - player->FieldCoordinate.x, 1.0f - player->FieldCoordinate.y});
        EXPECT_NEAR(at.x, mirrored.x, 0.01f) << player->Id;
        EXPECT_NEAR(at.y, mirrored.y, 0.01f) << player->Id;
    }
    // Mirrored, the rival's last starter stands lowest and is drawn over the ones above him.
    EXPECT_GT(OpponentPlateOf("r11")->GetGameObject().GetSiblingIndex(),
        OpponentPlateOf("r1")->GetGameObject().GetSiblingIndex());
    const auto shot = testsupport::ScreenShot::Take(driver, "lineup_opponent_overlay.png");
    // The rival's plates are drawn, in its home shirt, over the faded line-up.
    EXPECT_GE(shot.Colours(OpponentPlateOf("r1")->GetGameObject()), 3);

    Advance(0.3);
    driver.Tap(OpponentSwap());
    Advance(0.3);
    EXPECT_FALSE(Overlay().ShowingOpponentSquad());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(OwnPlatesAlpha(), 1.0f);
    ExpectEachPlayerOnOnePlate(22);
}

TEST_F(LineupTest, WithoutANextMatchTheOverlayHidesAndItsButtonLocks)
{
    Squad(12);
    Show();
    OpponentArrives(Rival());
    // The overlay is opened first, so that losing the match has something to hide and dimmed
    // plates to bring back.
    driver.Tap(OpponentSwap());
    Advance(0.3);
    ASSERT_TRUE(Overlay().ShowingOpponentSquad());

    NextMatch(true);
    // NextMatch() has made sure that there is a list; clearing it gives a calendar that is present
    // but empty. The event then has to drop the cached opponent as well as close the overlay.
    Core::GameData->Team->CalendarMatches->clear();
    Core::events->Trigger(EventSystems::DataReceived::CalendarDataReceived{});
    Advance(0.3);
    EXPECT_FALSE(Core::GameData->nextOpponentTeam);
    EXPECT_FALSE(Overlay().ShowingOpponentSquad());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(OwnPlatesAlpha(), 1.0f);
    EXPECT_FALSE(driver.Interactable(OpponentSwap()));
    // A tap on the locked button must do nothing, so the overlay is checked once more after time
    // has passed.
    driver.Tap(OpponentSwap());
    Advance(0.3);
    EXPECT_FALSE(Overlay().ShowingOpponentSquad());
}

TEST_F(LineupTest, AShortElevenLeavesTheSparePlatesOutOfSight)
{
    Squad(12);
    Show();
    auto rival = Rival();
    // Removes indices 3 to 10, the eight players r4 to r11. Three starters remain, and r12 and r13
    // do not count as such, so three plates are active.
    rival->Players.erase(rival->Players.begin() + 3, rival->Players.begin() + 11);
    OpponentArrives(rival);
    int shown = 0;
    for (const auto& plate : Overlay().opponentPlates) shown += plate->GetGameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    // A rival without starters changes nothing.
    for (const auto& player : rival->Players) player->CurrentPositionInField = Position::BENCH;
    // The same team arrives again with its five players all on the bench. The overlay keeps what
    // it showed before, so r1 can still be found.
    OpponentArrives(rival);
    EXPECT_NE(OpponentPlateOf("r1"), nullptr);
}

TEST_F(LineupTest, TheRivalVisitingUsWearsItsAwayKitAndAtHomeItsHomeKit)
{
    const struct {
        // When we are at home the rival is the visitor and wears its away colour, yellow in
        // Rival(); when we travel it wears its home green.
        bool userAtHome;
        CustomizationColor shirt;
    } cases[] = {{true, CustomizationColor::YELLOW}, {false, CustomizationColor::GREEN}};
    Squad(12);
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userAtHome ? "at home" : "away");
        // The match is in the calendar before the rival arrives, so it is already known who plays
        // at home when the plates are coloured.
        NextMatch(c.userAtHome);
        OpponentArrives(Rival());
        auto* plate = OpponentPlateOf("r1");
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->primaryPattern->color, CustomizationColorPalette::GetColor(c.shirt));
    }
}

TEST_F(LineupTest, DuringTheTutorialTheOverlayShowsTheTutorialRivalFromItsFile)
{
    // The remote switch of the tutorial is on, and the stored flag says it is still to play.
    const auto settings = SettingsFile();
    std::filesystem::create_directories(settings.parent_path());
    // The file is written before the configuration is created and initialized, so the switch is
    // there to be read. Fetching takes some frames, hence the wait below.
    std::ofstream(settings) << R"({"show_tutorial": 1})";
    Core::configuration = std::make_shared<ConfigurationImpl>();
    Core::configuration->Initialize();
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [] { return Core::configuration->IsFetched(); }));
    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true);
    GameObject::Create("Assets")->AddComponent<StreamingAssetsLoader>();
    Squad(12);
    Show();
    // Nobody calls OpponentArrives() here: the rival has to appear through the tutorial itself.
    // NextMatch() is not used either, since it would turn the stored flag off.
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [] { return bool(Core::GameData->nextOpponentTeam); }));
    EXPECT_EQ(Core::GameData->nextOpponentTeam->Name, "Harrowgate Athletic");
    Frame();
    auto* plate = Overlay().opponentPlates.front().Get();
    ASSERT_TRUE(plate->GetPlayerModel());
    EXPECT_FALSE(plate->playerNameText->Text().empty());
    EXPECT_EQ(plate->primaryPattern->color, CustomizationColorPalette::GetColor(CustomizationColor::RED));
    EXPECT_TRUE(driver.Interactable(OpponentSwap()));
}

TEST_F(LineupTest, ASwapMakesBothPlatesGlowOnceAndTheFlipSwapsTheFacesAtItsMiddle)
{
    Squad(22);
    Show();
    auto substitute = Player("p14");
    auto striker = Player("p10");
    GameObject& benchPlate = PlateOf(substitute);
    GameObject& pitchPlate = PlateOf(striker);
    const Vec2 target = At(striker);
    LiftAndMove(At(substitute), target);
    // Releases directly and runs a single frame, because Release() would let half a second of the
    // glow pass before the check.
    driver.ReleaseAt(target);
    Frame();
    for (GameObject* plate : {&benchPlate, &pitchPlate}) {
        EXPECT_TRUE(plate->GetComponent<PlayerPlateGlowAnimation>()->IsPlaying()) << plate->Name();
    }
    Advance(1.0);
    for (GameObject* plate : {&benchPlate, &pitchPlate}) {
        EXPECT_FALSE(plate->GetComponent<PlayerPlateGlowAnimation>()->IsPlaying()) << plate->Name();
    }

    auto& controller = *pitchPlate.GetComponent<PlayerPlateController>();
    auto rect = pitchPlate.GetComponent<platform::gui::RectTransform>();
    controller.ToggleInformation();
    // At 0.05 s the plate is already narrower but still shows the old face; by 0.25 s it is at
    // full width with the new one.
    Advance(0.05);
    EXPECT_LT(rect->LocalScale().x, 1.0f);
    EXPECT_TRUE(controller.rolesFace->ActiveSelf()) << "the faces change only at the middle";
    Advance(0.2);
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.0f);
    EXPECT_FALSE(controller.rolesFace->ActiveSelf());
    EXPECT_TRUE(controller.moraleAndCondition->ActiveSelf());
    // Two toggles in quick succession end on the face they began with.
    controller.ToggleInformation();
    Advance(0.05);
    controller.ToggleInformation();
    Advance(0.3);
    EXPECT_FALSE(controller.rolesFace->ActiveSelf());
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.0f);
}

TEST_F(LineupTest, TheContainerFollowsItsViewerWhileSwipesAreOpenAndAFewFramesAfter)
{
    Squad(12);
    Show();
    auto* positioner = Core::platePositioner.Get();
    GameObject& viewerObject = lineup->CreateChild("Viewer");
    auto& viewerRect = viewerObject.AddComponent<platform::gui::RectTransform>(platform::gui::ui::Stretch());
    auto& viewer = viewerObject.AddComponent<FieldViewer>();
    Frame();
    viewer.SetContainerMeasuresInPlatePositioner();
    auto container = positioner->GetComponent<platform::gui::RectTransform>();
    // Maps the local origin into world space, because container and viewer have different parents
    // and their anchored positions cannot be compared.
    auto worldPivot = [](const platform::gui::RectTransform& r) { return r.LocalToWorld().Apply({0, 0}); };
    EXPECT_NEAR(worldPivot(*container).x, worldPivot(viewerRect).x, 0.01f);

    auto moveViewer = [&](float dx) {
        viewerRect.SetAnchoredPosition({viewerRect.AnchoredPosition().x + dx, 0});
        Frame();
    };
    // Two starts and one end leave one swipe open, so the container must still follow both moves
    // of 100. A plain on/off flag would have stopped at the first end.
    Core::events->Trigger(EventSystems::SwipeNavigationStarts{});
    Core::events->Trigger(EventSystems::SwipeNavigationStarts{});
    Core::events->Trigger(EventSystems::SwipeNavigationEnds{});
    moveViewer(-100);
    moveViewer(-100);
    EXPECT_NEAR(worldPivot(*container).x, worldPivot(viewerRect).x, 0.01f) << "one swipe still open";
    Core::events->Trigger(EventSystems::SwipeNavigationEnds{});
    // The second end has already closed the last request, so this extra false has nothing to take
    // away and the count must stay at zero.
    Core::events->Trigger(EventSystems::PlatePositionerUpdatingStateChanged{false});
    EXPECT_EQ(positioner->OpenFollowRequests(), 0) << "never below none";
    // Ten moves of 10 add up to 100. If at most five are followed, at least 50 remain between
    // container and viewer in the viewer's own units, above the limit of 40; a container that kept
    // following would show none.
    for (int i = 0; i < 10; ++i) moveViewer(-10);
    // At most five frames more followed: the last moves are not.
    EXPECT_GT(std::abs(worldPivot(*container).x - worldPivot(viewerRect).x), 40.0f);
}

} // namespace
