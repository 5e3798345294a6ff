/*
 * Puts the promises panel alone on a screen and checks what it shows for the offer held in
 * GameData: filled plates, the empty state, the club's jersey and the end of a set after a
 * purchase. A test stores an offer, calls Open, and then works the panel through the driver by
 * path or through the controller and button directly. Tests with several cases destroy the panel
 * after each one, because the paths stay the same. The last test needs no panel and follows two
 * offers from the receiver to the notification schedule.
 */
#include "../selectors/SquadPageFixture.h"

#include "support/ScreenShot.h"

#include "core/assets/ImageLoader.h"
#include "core/events/DataReceivedEvents.h"
#include "core/settings/Preferences.h"
#include "core/theme/Palette.h"
#include "core/time/DateUtils.h"
#include "market/offers/PromisesOfferModel.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Ui.h"
#include "platform/json/DateTime.h"
#include "server/notifications/NotificationsManager.h"
#include "server/players/PlayersInteractor.h"
#include "server/promises/PromisePlateController.h"
#include "server/promises/PromisesDataReceiver.h"
#include "server/promises/PromisesOfferController.h"
#include "server/promises/PromisesTemplates.h"
#include "squad/clubimage/CustomizationColorPalette.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "ui/folding/PushingComponent.h"

#include <gmock/gmock.h>

namespace {

using Parts = PromisesTemplates;
namespace ui = platform::gui::ui;

class PromisesPanelTest : public SquadPageFixture {
protected:
    // The driver searches from the top of the scene, so its paths begin with the screen's name;
    // lookups that start at `panel` itself leave "Market/" out.
    static std::string Panel(const std::string& part) { return std::string("Market/") + Parts::ROOT + "/" + part; }

    // Builds an offer with its next date `minutesAhead` from the server's present time. `players`
    // may be 0 to 4, as there are four names to hand out.
    static std::shared_ptr<PromisesOfferModel> Set(int players, int minutesAhead = 90)
    {
        auto set = std::make_shared<PromisesOfferModel>();
        set->NextPlayersAtDate = Core::dateUtils->GetServerNowTime() + std::chrono::minutes{minutesAhead};
        // With 0 players the list is present but empty, which is a different state from the absent
        // list that remains after a purchase.
        set->Players.emplace();
        const char* names[] = {"Cloonee, Ardal", "Marsh, Wendell", "Quay, Tobin", "Extra, One"};
        for (int i = 0; i < players; ++i) {
            auto p = std::make_shared<PlayerModel>();
            p->Id = "pr" + std::to_string(i);
            p->Uid = "u-pr" + std::to_string(i);
            p->Name = names[i];
            // The values rise with the index so that a plate showing the wrong player is noticed:
            // player 2 has dorsal 32, quality 66 and price 40.
            p->Dorsal = 30 + i;
            p->Quality = 64 + i;
            p->HardCoinPrice = 30 + 5 * i;
            p->ServerOrigin = PlayerModel::Origin::PROMISES;
            set->Players->push_back(p);
        }
        return set;
    }

    // Store the offer before calling this, since the panel takes its first content from GameData.
    // The half second lets it start and settle before the test looks at it.
    void Open()
    {
        panel = platform::engine::Instantiate(ui::Screen("Market", {PromisesTemplates::PromisesPanel()}, 10));
        controller = ui::Part<PromisesOfferController>(*panel, Parts::ROOT);
        app.Advance(0.5);
    }

    // Asks the button itself, because a button that is visible may still refuse taps.
    bool Interactable()
    {
        return ui::Part<platform::gui::Button>(*panel, std::string(Parts::ROOT) + "/" + Parts::OPEN_BUTTON)
            ->Interactable();
    }
    // Reads the drawer's state rather than its picture, so a folded drawer is recognised even
    // while its plates still exist.
    bool Folded()
    {
        return ui::Part<PushingComponent>(*panel, std::string(Parts::ROOT) + "/" + Parts::PANEL)->isFolded;
    }

    // Kept so that a test can destroy the screen and open a fresh one.
    platform::engine::Ref<platform::engine::GameObject> panel;
    platform::engine::Ref<PromisesOfferController> controller;
};

TEST_F(PromisesPanelTest, OneFilledPlatePerPlayerAndTheButtonUnfoldsThem)
{
    Core::GameData->PromisesOffer = Set(4);
    Open();
    EXPECT_TRUE(Interactable());
    EXPECT_FALSE(driver.Visible(Panel(Parts::NO_PROMISES)));
    driver.Tap(Panel(Parts::OPEN_BUTTON));
    // The drawer slides out over time, so a second passes before its state and plates are read.
    app.Advance(1.0);
    EXPECT_FALSE(Folded());
    EXPECT_EQ(driver.Text(Panel(Parts::Plate(0) + "/" + Parts::PLATE_NAME)), "Cloonee, Ardal");
    // Dorsals start at 30, so plate 2 shows 30 + 2 = 32.
    EXPECT_EQ(driver.Text(Panel(Parts::Plate(2) + "/" + Parts::PLATE_DORSAL)), "32");
    EXPECT_THAT(driver.Text(Panel(Parts::COUNTDOWN)), testing::HasSubstr("New promises in"));
    EXPECT_EQ(controller->Models().size(), 4u);
    testsupport::ScreenShot::Take(driver, "promises_panel.png");
}

TEST_F(PromisesPanelTest, WithoutASetThePanelFoldsAndStaysShut)
{
    // An offer with an empty list and no offer at all reach the panel as different data and must
    // look the same to the player.
    const struct {
        const char* what;
        std::shared_ptr<PromisesOfferModel> set;
    } cases[] = {{"zero players", Set(0)}, {"no set", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Core::GameData->PromisesOffer = c.set;
        Open();
        EXPECT_FALSE(Interactable());
        EXPECT_TRUE(driver.Visible(Panel(Parts::NO_PROMISES)));
        EXPECT_FALSE(driver.Visible(Panel(Parts::Plate(0))));
        EXPECT_TRUE(Folded());
        // Without this the next Open would leave two screens with the same paths, and the driver
        // could read the old one. The short advance lets the removal take effect.
        platform::engine::GameObject::Destroy(*panel);
        app.Advance(0.1);
    }
}

// The strip under the button says when the next set comes, or that there is none; its lines
// never lie under the button's caption, and the plates show only once the drawer is out.
TEST_F(PromisesPanelTest, TheStripsLinesStayClearOfTheCaptionFoldedAndUnfolded)
{
    const struct {
        const char* what;
        std::shared_ptr<PromisesOfferModel> set;
        bool unfold;
        const char* shot;
    } cases[] = {{"no set", nullptr, false, "promises_panel_none.png"},
        {"a set, folded", Set(3), false, "promises_panel_folded.png"}, {"a set, unfolded", Set(3), true, nullptr}};
    const std::string plate = Panel(Parts::Plate(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Core::GameData->PromisesOffer = c.set;
        Open();
        if (c.unfold) {
            driver.Tap(Panel(Parts::OPEN_BUTTON));
            app.Advance(1.0);
        }
        const auto shot = testsupport::ScreenShot::Take(driver, c.shot != nullptr ? c.shot : "");
        // The empty notice depends on the offer alone, not on whether the drawer is out.
        EXPECT_EQ(driver.Visible(Panel(Parts::NO_PROMISES)), c.set == nullptr);
        for (const char* line : {Parts::COUNTDOWN, Parts::NO_PROMISES}) {
            // A line that is hidden or has no text covers nothing and has nothing to be covered,
            // so it is passed over.
            if (!driver.Visible(Panel(line)) || driver.Text(Panel(line)).empty()) continue;
            // Two separate checks: the rectangles show that the layout keeps the line and the
            // button apart, and the shot shows that nothing was drawn over the line.
            EXPECT_TRUE(driver.Rect(Panel(line)).Intersect(driver.Rect(Panel(Parts::OPEN_BUTTON))).Empty()) << line;
            EXPECT_TRUE(shot.Uncovered(Panel(line))) << line;
        }
        // The share of pixels near the action colour tells whether the plate was really drawn. An
        // open drawer must give more than 30 percent and a folded one less than 2 percent, so
        // small drawing differences do not blur the two states.
        if (c.set && c.unfold) {
            EXPECT_TRUE(shot.Uncovered(plate));
            EXPECT_GT(shot.ShareNear(plate, Palette::ACTION), 0.3f);
        } else if (c.set) {
            EXPECT_LT(shot.ShareNear(plate, Palette::ACTION), 0.02f) << "a folded drawer hides its plates";
        }
        platform::engine::GameObject::Destroy(*panel);
        app.Advance(0.1);
    }
}

// Each plate wears the club's home jersey: the plate patterns of its design in its two colours,
// drawn again when the club's jersey changes; a design the list lacks gives way to the first.
TEST_F(PromisesPanelTest, PlatesWearTheClubsHomeJerseyAndFollowItsChanges)
{
    using C = CustomizationColor;
    // The third row names a design that is not in the list: it must show the pictures of jersey1
    // but keep its own colours, sky blue and black.
    const struct {
        const char* design;
        C primary;
        C secondary;
        const char* primaryPicture;
        const char* secondaryPicture;
    } cases[] = {
        {"jersey1", C::DARK_GREEN, C::YELLOW, "jersey_1_primary_plate", "jersey_1_secondary_plate"},
        {"jersey2", C::RED, C::WHITE, "jersey_2_primary_plate", "jersey_2_secondary_plate"},
        {"no-such-design", C::SKY_BLUE, C::BLACK, "jersey_1_primary_plate", "jersey_1_secondary_plate"},
    };
    auto designs = std::make_shared<std::vector<std::shared_ptr<ClubImageCustomizationModel>>>();
    for (const char* n : {"1", "2"}) {
        auto design = std::make_shared<ClubImageCustomizationModel>();
        design->Id = std::string("jersey") + n;
        // The plain pattern gets a name of its own beside the plate patterns. A plate that loaded
        // "jersey_1_primary" in place of "jersey_1_primary_plate" would fail the comparison.
        design->PrimaryPatternImage = std::string("jersey_") + n + "_primary";
        design->PrimaryPlatePatternImage = std::string("jersey_") + n + "_primary_plate";
        design->SecondaryPlatePatternImage = std::string("jersey_") + n + "_secondary_plate";
        designs->push_back(design);
    }
    Core::GameData->ClubImageJerseyCustomizations = designs;
    Core::GameData->PromisesOffer = Set(3);
    auto& team = *Core::GameData->Team;
    // The first row is stored before Open, because it tests what the plates draw when they are
    // made, without any event.
    team.LocalJerseyCustomizationId = cases[0].design;
    team.LocalJerseyPrimaryColor = cases[0].primary;
    team.LocalJerseySecondaryColor = cases[0].secondary;
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        team.LocalJerseyCustomizationId = c.design;
        team.LocalJerseyPrimaryColor = c.primary;
        team.LocalJerseySecondaryColor = c.secondary;
        // The first row is what the plates drew when made; the others come with the event.
        if (&c != &cases[0])
            Core::events->Trigger(EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated{});
        // The first and the last of the three plates are checked, so a redraw that stops after one
        // plate is caught.
        for (int i : {0, 2}) {
            const std::string plate = Panel(Parts::Plate(i)) + "/";
            const auto& primary = driver.Part<ImageLoader>(plate + Parts::PLATE_JERSEY);
            const auto& secondary = driver.Part<ImageLoader>(plate + Parts::PLATE_JERSEY_TRIM);
            EXPECT_EQ(primary.Url(), c.primaryPicture);
            EXPECT_EQ(secondary.Url(), c.secondaryPicture);
            EXPECT_EQ(driver.Part<platform::gui::Image>(plate + Parts::PLATE_JERSEY).color,
                CustomizationColorPalette::GetColor(c.primary));
            EXPECT_EQ(driver.Part<platform::gui::Image>(plate + Parts::PLATE_JERSEY_TRIM).color,
                CustomizationColorPalette::GetColor(c.secondary));
        }
    }
    driver.Tap(Panel(Parts::OPEN_BUTTON));
    app.Advance(1.0);
    testsupport::ScreenShot::Take(driver, "promises_panel_jerseys.png");
}

TEST_F(PromisesPanelTest, BuyingOnePromiseEndsTheWholeSet)
{
    Core::GameData->PromisesOffer = Set(3);
    Open();
    driver.Tap(Panel(Parts::OPEN_BUTTON));
    app.Advance(1.0);
    // The cost of 35 is the price Set gave player 1, 30 + 5 * 1.
    server.Answer("player_promise_purchase",
        testsupport::FakeResponse::Json(
            R"({"player":{"id":"pr1","uid":"u-pr1","name":"Marsh, Wendell"},"hard_coin_cost":35,"soft_coin_cost":0})"));
    // Set to 50 so that the purchase is affordable and leaves a clear remainder, 50 - 35 = 15.
    Core::GameData->Manager->HardCoinBalance = 50;
    PlayersInteractor interactor;
    interactor.PurchasePlayer(Core::GameData->PromisesOffer->Players->at(1), nullptr);
    // The offer object stays and only its player list becomes absent, so the lambda may
    // dereference PromisesOffer. A null list is the sign that the whole set ended, not just the
    // bought player.
    ASSERT_TRUE(PumpUntil([] { return !Core::GameData->PromisesOffer->Players; }));
    // Gives the open drawer time to fold by itself; the test does not tap it again.
    app.Advance(1.0);
    EXPECT_FALSE(Interactable());
    EXPECT_TRUE(Folded());
    EXPECT_TRUE(driver.Visible(Panel(Parts::NO_PROMISES)));
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 15);
}

TEST_F(PromisesPanelTest, ANewSetIsMovedAMinuteOnAndScheduledAfterTheOldOneIsDropped)
{
    // The manager must exist before an offer is applied, since applying one schedules its next
    // date there.
    platform::engine::GameObject::Create("Notifications")->AddComponent<NotificationsManager>();
    app.Advance(0.1);
    auto first = Set(2, 30);
    // The date is copied before the offer is applied, because applying moves the stored date by a
    // minute. Comparing with the model afterwards would compare the moved date with itself.
    const DateTime firstAt = first->NextPlayersAtDate;
    PromisesDataReceiver::ApplyOffer(first);
    auto second = Set(3, 90);
    const DateTime secondAt = second->NextPlayersAtDate;
    PromisesDataReceiver::ApplyOffer(second);
    const auto& pending = Core::notifications->ScheduledEvents();
    // Two offers were applied and one event is pending, so the second offer replaced the first
    // one's schedule.
    ASSERT_EQ(pending.size(), 1u);
    // The second set was due 90 minutes ahead, so its event fires at 91; the stored offer below
    // carries the same moved date, which keeps the countdown and the schedule in step.
    EXPECT_EQ(pending[0].FireAt, secondAt + std::chrono::minutes{1});
    EXPECT_EQ(Core::GameData->PromisesOffer->NextPlayersAtDate, secondAt + std::chrono::minutes{1});
    // Makes sure the two dates really differ, without which the checks above could not tell which
    // offer was scheduled.
    EXPECT_NE(firstAt, secondAt);
}

} // namespace
