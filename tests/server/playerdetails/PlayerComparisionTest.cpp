/*
 * Checks the bar that splits its width between two values, and the popup that sets two players
 * side by side. The first tests build a bare bar, hand it a model and read the split back from the
 * anchors of its two images. The later ones open the popup through the popup manager, over the
 * seventeen-player squad of the shared fixture, and read the texts, the chosen list entry and the
 * bar colours. The bar animates and the popup needs frames to settle, so the simulated clock is
 * advanced before anything that depends on either is read.
 */
#include "PlayerDetailsFixture.h"

#include "support/LogAssertions.h"
#include "support/ScreenShot.h"

#include "platform/gui/Dropdown.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "server/playerdetails/SkillComparisionSliderController.h"
#include "squad/clubimage/CustomizationColorPalette.h"
#include "squad/models/TeamModel.h"
#include "ui/comparision/ComparisionSlider.h"

#include <gmock/gmock.h>

namespace {

namespace ui = platform::gui::ui;
using Slider = ComparisionSlider;
using Model = ComparisionSlider::ComparisionSliderModel;
using platform::render::Color;

class PlayerComparisionTest : public PlayerDetailsFixture {
protected:
    // A bar as the match screens would make one.
    Slider& MakeBar()
    {
        // The root goes into the fixture's member before the reference to its slider is returned.
        // A second call in the same test would replace the bar that the first reference belongs
        // to.
        bar = platform::engine::Instantiate(ui::Screen("Bars",
            {
                ui::Box("Bar", ui::Centered(800, 100),
                    {
                        ui::Text("Name", ui::TopBand(40), ""),
                        ui::Box("Bar", ui::Stretch(100, 0, 100, 40),
                            {ui::Picture("Left", ui::Stretch(), ""), ui::Picture("Right", ui::Stretch(), "")}),
                        ui::Text("LeftValue", ui::At(platform::gui::Alignment::LOWER_LEFT, 100, 40), ""),
                        ui::Text("RightValue", ui::At(platform::gui::Alignment::LOWER_RIGHT, 100, 40), ""),
                    })
                    .Add<Slider>(),
            }));
        return *ui::Part<Slider>(*bar, "Bar");
    }

    // Anchors are fractions of the parent's width, so the right edge of the left image is the left
    // share itself: 0.75 means the left colour fills three quarters. RightStart reads the same
    // boundary from the other image; if the two differ, the bar has a gap or an overlap.
    static float LeftEnd(const Slider& s)
    {
        return s.sliderLeftImage->GetComponent<platform::gui::RectTransform>()->AnchorMax().x;
    }
    static float RightStart(const Slider& s)
    {
        return s.sliderRightImage->GetComponent<platform::gui::RectTransform>()->AnchorMin().x;
    }

    std::string Compare(const std::string& path) { return std::string(T::COMPARISION_POPUP) + "/" + path; }
    // Slot 0 is the main player and slot 1 the one chosen in the list. The slot indexes T::SIDES
    // without a bounds check.
    std::string Side(int slot, const char* part)
    {
        return Compare(std::string(T::SIDES[std::size_t(slot)]) + "/" + part);
    }
    std::string SkillBar(const char* skill, const char* part)
    {
        return Compare(std::string(T::SKILL_BARS) + "/" + skill + "/" + part);
    }

    // The simulated second lets the popup finish opening before a test reads or taps its parts.
    void OpenComparision(const std::shared_ptr<PlayerModel>& player)
    {
        Core::popupManager->ShowPlayerComparisionPopup(player);
        app.Advance(1.0);
    }

    platform::engine::Ref<platform::engine::GameObject> bar;
};

TEST_F(PlayerComparisionTest, TheBarSplitsByShareClampedToItsEnds)
{
    Slider& s = MakeBar();
    struct Case {
        float left;
        float right;
        float share;
    };
    // The share is left / (left + right), so 30 : 10 gives 0.75. Two zeros have no ratio and fall
    // back to the middle. A side with nothing still keeps 3 % of the bar, so 10 : 0 ends at 0.97
    // and not at 1.
    const Case cases[] = {{0, 0, 0.5f}, {10, 0, 0.97f}, {0, 10, 0.03f}, {30, 10, 0.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " : " + std::to_string(c.right));
        s.ConfigureComparisionSlider(
            std::make_shared<Model>("k", c.left, Color::Rgb(0x2040A0), c.right, Color::Rgb(0xA02020)));
        app.Advance(0.05);
        EXPECT_NEAR(LeftEnd(s), c.share, 1e-4);
        EXPECT_NEAR(RightStart(s), c.share, 1e-4);
    }
    EXPECT_EQ(s.sliderLeftImage->color, Color::Rgb(0x2040A0));
    EXPECT_EQ(s.sliderRightImage->color, Color::Rgb(0xA02020));

    // A value change the owner makes moves the bar over the animation's length.
    s.model->UpdateValues(10, 10);
    s.Refresh();
    app.Advance(0.05);
    // The last case left the edge at 0.75 and the new target is 10 / 20 = 0.5. After 0.05 s the
    // edge must still be on its way, which tells an animated move from a jump; 0.35 s after the
    // change it has arrived.
    EXPECT_GT(LeftEnd(s), 0.5f);
    app.Advance(0.3);
    EXPECT_NEAR(LeftEnd(s), 0.5f, 1e-4);
}

TEST_F(PlayerComparisionTest, TheValuesShowAtMostOneDecimalOrTheirOwnFormat)
{
    Slider& s = MakeBar();
    s.ConfigureComparisionSlider(std::make_shared<Model>("player_skills_attack", 70, Color{}, 80, Color{}));
    EXPECT_EQ(s.leftValueText->Text(), "70");
    EXPECT_EQ(s.rightValueText->Text(), "80");
    EXPECT_EQ(s.valueLabelText->Text(), "Attack");
    // One format is given and it reaches the left value only: 7.25 is rounded to 7.3 and gets the
    // percent sign, while the right value stays a plain 3. A key without a translation is shown as
    // it is.
    s.ConfigureComparisionSlider(std::make_shared<Model>("possession_unknown_key", 7.25f, Color{}, 3, Color{}, "{0}%"));
    EXPECT_EQ(s.leftValueText->Text(), "7.3%");
    EXPECT_EQ(s.rightValueText->Text(), "3");
    EXPECT_EQ(s.valueLabelText->Text(), "possession_unknown_key");
}

TEST_F(PlayerComparisionTest, TheDiscreteRuleTakesTheLastMatchingRangeAndFiftyWithoutOne)
{
    Slider& s = MakeBar();
    s.discreteDistribution = true;
    using C = Slider::DiscreteCondition;
    // The ranges overlap on purpose: a difference of 30 is higher than both 5 and 10, and the
    // later entry wins, so the left share is 10 % and not 20 %. Moving an entry in this list can
    // therefore change the result.
    s.discreteValueRanges = {
        {-5, 5, 50, C::BETWEEN}, {-5, 0, 80, C::LOWER_THAN}, {5, 0, 20, C::HIGHER_THAN}, {10, 0, 10, C::HIGHER_THAN}};
    struct Case {
        float left;
        float right;
        float share;
    };
    // d = right - left.
    const Case cases[] = {{10, 12, 0.5f}, {10, 2, 0.8f}, {2, 9, 0.2f}, {0, 30, 0.1f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(s.LeftShare(c.left, c.right), c.share) << c.left << " " << c.right;
    }
    // The difference is 1, far below the single range of 100 to 200, so nothing matches and the
    // even split is used instead of that range's 70.
    s.discreteValueRanges = {{100, 200, 70, C::BETWEEN}};
    EXPECT_FLOAT_EQ(s.LeftShare(1, 2), 0.5f);
}

TEST_F(PlayerComparisionTest, ANullModelChangesNothingAndSaysSo)
{
    Slider& s = MakeBar();
    s.ConfigureComparisionSlider(std::make_shared<Model>("k", 1, Color{}, 3, Color{}));
    // Capturing starts after the valid configuration, so the log holds what the null model caused.
    // The left text must still be the 1 from that earlier model.
    testing::internal::CaptureStderr();
    s.ConfigureComparisionSlider(nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(LoggedOutsideProduction(log, "Configuring a ComparisionSlider with a null Model"));
    EXPECT_EQ(s.leftValueText->Text(), "1");
}

TEST_F(PlayerComparisionTest, ThePopupPicksTheFirstSquadPlayerOfTheMainPositionAndComparesSkills)
{
    auto scouted = std::make_shared<PlayerModel>();
    scouted->Id = "x1";
    scouted->Name = "Quaid, Remy";
    scouted->ServerOrigin = PlayerModel::Origin::SCOUTING;
    scouted->Positions = {PlayerModel::PlayerPosition::ST};
    scouted->Attack = 70;
    scouted->Quality = 71;
    scouted->Wage = 0.25f;
    scouted->jerseyPrimaryColor = CustomizationColor::RED;
    Core::GameData->Team->LocalJerseyPrimaryColor = CustomizationColor::DARK_BLUE;
    // Replaces the fixture's 81 before the popup opens, so that the right-hand value of the Attack
    // bar is a number set in this test.
    Player("p7")->Attack = 80;
    // The list keeps the squad's order and counts from zero, so p7, the seventh player added, is
    // entry 6.
    OpenComparision(scouted);
    // p7 is the squad's only forward.
    EXPECT_EQ(driver.Part<platform::gui::Dropdown>(Compare(T::SECONDARY_PLAYERS)).Value(), 6);
    EXPECT_EQ(driver.Text(Compare(T::SECONDARY_PLAYERS) + "/Label"), "Dervish, Colm");
    EXPECT_EQ(driver.Text(Compare(T::MAIN_PLAYER_NAME)), "Quaid, Remy");
    EXPECT_EQ(driver.Text(Side(0, T::SIDE_QUALITY)), "71%");
    EXPECT_EQ(driver.Text(Side(1, T::SIDE_QUALITY)), "78%");
    EXPECT_EQ(driver.Text(Side(0, T::SIDE_WAGE)), "0.25");
    EXPECT_EQ(driver.Text(Side(1, T::SIDE_HEIGHT)), "181 cm");
    EXPECT_EQ(driver.Text(SkillBar("Attack", "LeftValue")), "70");
    EXPECT_EQ(driver.Text(SkillBar("Attack", "RightValue")), "80");
    testsupport::ScreenShot::Take(driver, "player_comparision.png");

    // Another squad player from the list.
    driver.Tap(Compare(T::SECONDARY_PLAYERS));
    app.Advance(0.3);
    // A row of the opened list is named by its index and its label, so this path breaks if p1's
    // name or place in the squad changes.
    driver.Tap(Compare(T::SECONDARY_PLAYERS) + "/Dropdown List/Viewport/Content/Item 0: Squad 1, Player");
    app.Advance(0.5);
    EXPECT_EQ(driver.Text(SkillBar("Attack", "RightValue")), "0");
}

TEST_F(PlayerComparisionTest, WithoutAPlayerOfTheSamePositionTheFirstSquadPlayerIsChosenEvenTheMainOne)
{
    // p1 is the squad's one goalkeeper, so no other player shares his position. The choice ends at
    // entry 0, which is p1 himself, and he is compared with himself.
    Player("p1")->Positions = {PlayerModel::PlayerPosition::GK};
    OpenComparision(Player("p1"));
    EXPECT_EQ(driver.Part<platform::gui::Dropdown>(Compare(T::SECONDARY_PLAYERS)).Value(), 0);
    EXPECT_EQ(driver.Text(Compare(T::SECONDARY_PLAYERS) + "/Label"), "Squad 1, Player");
}

TEST_F(PlayerComparisionTest, PlayersInTheSameColourGetTheAwayColourOrWhiteOrGrey)
{
    auto& team = *Core::GameData->Team;
    team.LocalJerseyPrimaryColor = CustomizationColor::RED;
    team.AwayJerseyPrimaryColor = CustomizationColor::BLUE;
    // A player of another club carries his jersey colour in his own SimplifiedTeam, while a squad
    // player such as p7 takes the colours of the user's team.
    auto stranger = [](CustomizationColor colour) {
        auto player = std::make_shared<PlayerModel>();
        player->Id = "x1";
        player->ServerOrigin = PlayerModel::Origin::OTHER_CLUB;
        player->SimplifiedTeam = std::make_shared<TeamModel>();
        player->SimplifiedTeam->LocalJerseyPrimaryColor = colour;
        return player;
    };
    struct Case {
        const char* name;
        std::shared_ptr<PlayerModel> main;
        std::shared_ptr<PlayerModel> second;
        CustomizationColor right;
    };
    // Only the right colour gives way. Red against the user's own red player becomes the away
    // blue; red against another club's red becomes white; white on white would still clash, so it
    // becomes grey. Green against red does not clash and the red stays.
    const Case cases[] = {
        {"own second player", stranger(CustomizationColor::RED), Player("p7"), CustomizationColor::BLUE},
        {"other club second", Player("p7"), stranger(CustomizationColor::RED), CustomizationColor::WHITE},
        {"white on white", stranger(CustomizationColor::WHITE), stranger(CustomizationColor::WHITE),
            CustomizationColor::GREY},
        {"different", stranger(CustomizationColor::GREEN), Player("p7"), CustomizationColor::RED},
    };
    OpenComparision(Player("p7"));
    auto& controller = driver.Part<SkillComparisionSliderController>(Compare(std::string(T::SKILL_BARS) + "/Attack"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The popup was opened just to obtain a live controller. The pairs are set on it directly
        // and the colour is read from the model, so no frames have to run in between.
        controller.SetPlayerModel(c.main, c.second);
        EXPECT_EQ(controller.comparisionSlider->model->RightColor, CustomizationColorPalette::GetColor(c.right));
    }
}

} // namespace
