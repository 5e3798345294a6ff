/*
 * Checks the small pieces that show a club or a player: shortened names, the name label, match and
 * player colours, and the condition bar. The fixture puts an own club with the id "club-1" into
 * the shared game data. Several tests then pass in a different copy under that id and expect the
 * stored club's current name or colours instead. The name label also follows an event after a
 * rename, and the condition bar moves over time, so those tests trigger events or advance the
 * clock between checks.
 */
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "squad/clubimage/CustomizationColorPalette.h"
#include "squad/display/ConditionBarFiller.h"
#include "squad/display/TeamNameDisplayComponent.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/utilities/TeamNameUtils.h"

#include <gtest/gtest.h>

#include <string>

using platform::engine::GameObject;
using platform::render::Color;
using C = CustomizationColor;
namespace ui = platform::gui::ui;

namespace {

class ClubDisplayPiecesTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        own = std::make_shared<TeamModel>();
        own->Id = "club-1";
        own->Name = "Our Very Long Club Name FC";
        Core::GameData->Team = own;
    }

    // Takes the four shirt colours in the order in which the away side tries them: home shirt, its
    // trim, away shirt, its trim. The crest colour comes last.
    static std::shared_ptr<TeamModel> Club(std::string id, C homeA, C homeB, C awayA, C awayB, C crest = C::PINK)
    {
        auto team = std::make_shared<TeamModel>();
        team->Id = std::move(id);
        team->LocalJerseyPrimaryColor = homeA;
        team->LocalJerseySecondaryColor = homeB;
        team->AwayJerseyPrimaryColor = awayA;
        team->AwayJerseySecondaryColor = awayB;
        team->CrestPrimaryColor = crest;
        return team;
    }

    // The same object as Core::GameData->Team, so a change made through it is seen at once by code
    // that reads the game data.
    std::shared_ptr<TeamModel> own;
};

// Short names may have 13 characters; at 14 the first ten are kept and dots follow. With long
// names allowed, 17 are kept. A cut that ends on a space gets no dots, so "Abcdefghi Klmnop"
// becomes "Abcdefghi ". The row of ñ shows that characters are counted and not bytes, as ñ takes
// two bytes in UTF-8.
TEST_F(ClubDisplayPiecesTest, NamesAreCutToTheirPlaceWithoutSplittingACharacter)
{
    const struct {
        std::string name;
        bool longAllowed;
        std::string shown;
    } cases[] = {
        {"Abcdefghijklm", false, "Abcdefghijklm"},
        {"Abcdefghijklmn", false, "Abcdefghij..."},
        {"Abcdefghi Klmnop", false, "Abcdefghi "},
        {"Real Sociedad de Fútbol", false, "Real Socie..."},
        {"Real Sociedad de Fútbol", true, "Real Sociedad de "},
        {"Ñañañañañañañañ", false, "Ñañañañaña..."},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TeamNameUtils::GetTeamName(c.name, c.longAllowed), c.shown) << c.name;
    }
}

TEST_F(ClubDisplayPiecesTest, TheOwnClubsNameIsShownWholeAndFollowsItsRename)
{
    auto root = platform::engine::Instantiate(platform::engine::Template(ui::Screen("Names",
        {
            ui::Text("Own", ui::At(platform::gui::Alignment::UPPER_LEFT, 1000, 80, 20, -20), "", 40, Palette::LIGHT_INK)
                .Add<TeamNameDisplayComponent>(),
            ui::Text(
                "Other", ui::At(platform::gui::Alignment::UPPER_LEFT, 1000, 80, 20, -120), "", 40, Palette::LIGHT_INK)
                .Add<TeamNameDisplayComponent>(),
        })));
    auto& ownName = *root->Find("Own")->GetComponent<TeamNameDisplayComponent>();
    auto& otherName = *root->Find("Other")->GetComponent<TeamNameDisplayComponent>();
    auto other = Club("club-2", C::RED, C::WHITE, C::BLACK, C::RED);
    other->Name = "Another Long Club Name";
    // The label holds an older copy of the club: the store's current name wins.
    auto stale = std::make_shared<TeamModel>(*own);
    stale->Name = "Old Name";
    ownName.ConfigureText(stale, false);
    otherName.ConfigureText(other, false);
    // Long names are not allowed in this call, yet the own club's 26 characters appear uncut,
    // while the other club's name is cut to ten.
    EXPECT_EQ(ownName.teamNameText->Text(), "Our Very Long Club Name FC");
    EXPECT_EQ(otherName.teamNameText->Text(), "Another Lo...");

    own->Name = "Renamed Athletic Club";
    // Changing the name does not touch the label by itself; the event makes it read the club
    // again.
    Core::events->Trigger(EventSystems::DataReceived::UserTeamDataUpdated{own});
    EXPECT_EQ(ownName.teamNameText->Text(), "Renamed Athletic Club");
    EXPECT_EQ(otherName.teamNameText->Text(), "Another Lo...") << "another club's label ignores our rename";
    Frame();
    testsupport::ScreenShot::Take(driver, "club_names.png");
    // Configured again for another club, the label no longer follows ours.
    ownName.ConfigureText(other, true);
    own->Name = "Third Name";
    Core::events->Trigger(EventSystems::DataReceived::UserTeamDataUpdated{own});
    // Long names are allowed this time, so 17 characters are kept. The last of them is the "b" of
    // "Club" and not a space, so the dots are added.
    EXPECT_EQ(ownName.teamNameText->Text(), "Another Long Club...");
}

// Each row makes one more of the away club's colours equal to the home side's red, which moves the
// choice one or more places down the list. The crest is the last resort when all four shirt
// colours are red.
TEST_F(ClubDisplayPiecesTest, TheAwaySideTakesItsFirstColourUnlikeTheHomeShirt)
{
    const Color red = CustomizationColorPalette::GetColor(C::RED);
    const struct {
        const char* what;
        std::shared_ptr<TeamModel> away;
        C expected;
    } cases[] = {
        {"home shirts differ", Club("a", C::BLUE, C::WHITE, C::RED, C::RED), C::BLUE},
        {"same home shirt: its trim", Club("b", C::RED, C::WHITE, C::BLACK, C::RED), C::WHITE},
        {"further down the list", Club("c", C::RED, C::RED, C::RED, C::GREEN), C::GREEN},
        {"all four alike: the crest", Club("d", C::RED, C::RED, C::RED, C::RED, C::PINK), C::PINK},
    };
    auto home = Club("h", C::RED, C::YELLOW, C::BLACK, C::WHITE);
    for (const auto& c : cases) {
        EXPECT_EQ(CustomizationColorPalette::GetAwayColorWithoutMatching(red, *c.away),
            CustomizationColorPalette::GetColor(c.expected))
            << c.what;
        // The same answer must come out of the match lookup, where the home side keeps its own
        // first colour whatever the away side wears.
        const auto colors = CustomizationColorPalette::GetColorsForMatch(*home, *c.away);
        EXPECT_EQ(colors.localColor, red) << c.what;
        EXPECT_EQ(colors.awayColor, CustomizationColorPalette::GetColor(c.expected)) << c.what;
    }
    // Our club away: drawn from our current colours, not the copy the match holds.
    own->LocalJerseyPrimaryColor = C::RED;
    own->LocalJerseySecondaryColor = C::SKY_BLUE;
    // The copy is green throughout, so green would reveal that it was used. The stored club's
    // first colour is red like the home side's, so the choice moves on to its trim, SKY_BLUE.
    auto copy = Club("club-1", C::GREEN, C::GREEN, C::GREEN, C::GREEN);
    EXPECT_EQ(CustomizationColorPalette::GetColorsForMatch(*home, *copy).awayColor,
        CustomizationColorPalette::GetColor(C::SKY_BLUE));
}

// The four players cover the possible sources: the own club by origin, the player's own shirt when
// there is no club, the attached club, and an attached copy of the own club. That copy is grey,
// but the stored club's purple is expected.
TEST_F(ClubDisplayPiecesTest, APlayersMainColourComesFromHisClubOrHisOwnShirt)
{
    own->LocalJerseyPrimaryColor = C::PURPLE;
    PlayerModel ours;
    ours.ServerOrigin = PlayerModel::Origin::CURRENT_CLUB;
    PlayerModel free;
    free.jerseyPrimaryColor = C::DARK_GREEN;
    PlayerModel listed;
    listed.SimplifiedTeam = Club("club-2", C::YELLOW, C::BLACK, C::BLACK, C::BLACK);
    PlayerModel oursListed;
    oursListed.SimplifiedTeam = Club("club-1", C::GREY, C::GREY, C::GREY, C::GREY);
    EXPECT_EQ(CustomizationColorPalette::GetMainColorForPlayer(ours), CustomizationColorPalette::GetColor(C::PURPLE));
    EXPECT_EQ(
        CustomizationColorPalette::GetMainColorForPlayer(free), CustomizationColorPalette::GetColor(C::DARK_GREEN));
    EXPECT_EQ(CustomizationColorPalette::GetMainColorForPlayer(listed), CustomizationColorPalette::GetColor(C::YELLOW));
    EXPECT_EQ(
        CustomizationColorPalette::GetMainColorForPlayer(oursListed), CustomizationColorPalette::GetColor(C::PURPLE));

    // The scene's palette, once made, is the one every lookup asks.
    auto& palette = GameObject::Create("Palette")->AddComponent<CustomizationColorPalette>();
    palette.colors.pairs[C::PURPLE] = Color::Rgb(0x123456);
    EXPECT_EQ(CustomizationColorPalette::GetMainColorForPlayer(ours), Color::Rgb(0x123456));
    palette.FillColorsSortedList();
    EXPECT_EQ(palette.colorsSorted.size(), 16u);
    EXPECT_EQ(palette.colorsSorted.front(), C::WHITE);
}

TEST_F(ClubDisplayPiecesTest, TheConditionBarTakesItsBandsColoursAtOnceAndMovesOverTheTweenTime)
{
    platform::engine::Node bars = ui::Box("Bars", ui::Stretch());
    const float values[] = {0.0f, 39.9f, 40.0f, 69.9f, 70.0f, 100.0f};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // Bars are stacked 70 apart, so bar 3 sits at -230.
        const float y = -20.0f - 70.0f * float(i);
        bars.Child(
            ui::SliderNode("Bar" + std::to_string(i), ui::At(platform::gui::Alignment::UPPER_LEFT, 400, 40, 20, y))
                .Add<ConditionBarFiller>());
    }
    auto screen = platform::engine::Instantiate(platform::engine::Template(ui::Screen("Screen", {bars})));
    auto root = screen->Find("Bars");
    Frame();
    // Looks the bar up by name at each call. The lambda holds a reference to root, so it must not
    // be used after root is gone.
    auto bar = [&](std::size_t i) -> ConditionBarFiller& {
        return *root->Find("Bar" + std::to_string(i))->GetComponent<ConditionBarFiller>();
    };
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // The range is widened before the value is set, because the values go up to 100 and are
        // read back unchanged below.
        bar(i).playerConditionSlider->maxValue = 100.0f;
        bar(i).UpdateCondition(values[i], true);
    }
    Frame();
    // A band includes its lower edge: 39.9 still has the first colour and 40 the second, 69.9 the
    // second and 70 the third.
    const Color expected[]
        = {Palette::INJURY, Palette::INJURY, Palette::MORALE, Palette::MORALE, Palette::SOFT_COIN, Palette::SOFT_COIN};
    const auto shot = testsupport::ScreenShot::Take(driver, "condition_bar_band_edges.png");
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(bar(i).playerConditionSliderFillArea->color, expected[i]) << values[i];
        EXPECT_FLOAT_EQ(bar(i).playerConditionSlider->Value(), values[i]);
    }
    // Bar 5 holds the value 100, so its fill is at full length when its pixels are measured.
    EXPECT_GT(shot.ShareNear("Screen/Bars/Bar5/Fill Area/Fill", Palette::SOFT_COIN), 0.5f);

    // Slowly: the colours follow the target at once, the slider takes the tween time.
    bar(0).UpdateCondition(80.0f, false);
    EXPECT_EQ(bar(0).playerConditionSliderFillArea->color, Palette::SOFT_COIN);
    // Halfway through, the value must lie strictly between its start at 0 and its target of 80.
    // The next step brings the total to one and a half tween times, past the end, so the value
    // must then be exactly 80.
    Advance(ConditionBarFiller::TWEEN_TIME / 2);
    EXPECT_GT(bar(0).playerConditionSlider->Value(), 0.0f);
    EXPECT_LT(bar(0).playerConditionSlider->Value(), 80.0f);
    Advance(ConditionBarFiller::TWEEN_TIME);
    EXPECT_FLOAT_EQ(bar(0).playerConditionSlider->Value(), 80.0f);
    // A value in no band keeps the colours it had.
    bar(0).UpdateCondition(150.0f, true);
    EXPECT_EQ(bar(0).playerConditionSliderFillArea->color, Palette::SOFT_COIN);
}

} // namespace
