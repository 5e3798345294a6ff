/*
 * Puts a formation picture and a formation preview on one screen and checks which position markers
 * are visible, where the players stand and how a name is shortened. SetUp builds the screen and
 * lays it out once; the tests then find the components by path, feed them values and read back
 * visibility, anchors and colours. The components keep their state between calls, and several
 * checks depend on that: they make sure that a new value replaces the old one, or that a rejected
 * one leaves it alone.
 */
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "server/formations/FormationComponent.h"
#include "server/formations/SingleTeamFormationPreview.h"
#include "server/playerpictures/PlayerPictureTemplates.h"
#include "server/squadtables/PlayerNameCroppedText.h"

#include <string>
#include <vector>

namespace {

using platform::engine::GameObject;
using platform::engine::Ref;
using Position = PlayerModel::PlayerPosition;
namespace ui = platform::gui::ui;

class FormationPicturesTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        PlayerPictureTemplates::RegisterMissing();
        screen = platform::engine::Instantiate(ui::Screen("Screen",
            {
                ui::Panel("Background", ui::Stretch(), Palette::PAPER),
                PlayerPictureTemplates::Formation(
                    "Positions", ui::At(platform::gui::Alignment::UPPER_LEFT, 300, 200, 40, -40)),
                PlayerPictureTemplates::FormationPreview(
                    "Preview", ui::At(platform::gui::Alignment::UPPER_LEFT, 900, 600, 40, -300)),
            }));
        // The layout is rebuilt by hand so that positions and sizes are settled before a test
        // reads them or takes a picture.
        platform::gui::LayoutRebuilder::RebuildAll();
    }

    std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        // The order of this list is the order of the result, so an expected list has to follow it:
        // "DL", "ML", "AML" and not the other way round.
        for (const char* name : {"GK", "DC", "DL", "DR", "DMC", "ML", "MC", "MR", "AMC", "AML", "AMR", "ST"}) {
            if (driver.Visible(std::string("Screen/Positions/") + name)) shown.push_back(name);
        }
        return shown;
    }

    // Anchors are fractions of the parent's size. Players are numbered from 0, so "Player 3"
    // belongs to the fourth coordinate.
    platform::math::Vec2 Anchor(int player)
    {
        return driver.Part<platform::gui::RectTransform>("Screen/Preview/Player " + std::to_string(player)).AnchorMin();
    }

    Ref<GameObject> screen;
};

TEST_F(FormationPicturesTest, PositionMarkersShowExactlyTheListedPositions)
{
    auto& formation = driver.Part<FormationComponent>("Screen/Positions");
    const struct {
        std::vector<Position> positions;
        std::vector<std::string> shown;
    } cases[] = {
        {{Position::GK}, {"GK"}},
        {{Position::DL, Position::ML, Position::AML}, {"DL", "ML", "AML"}},
        {{Position::ST}, {"ST"}}, // the previous markers are hidden again
        {{}, {}},
    };
    // One component goes through all the cases in turn, so each case also tests the clearing of
    // the one before: the empty list at the end has to hide the "ST" marker.
    for (const auto& c : cases) {
        formation.UpdatePlayerPositions(c.positions);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(formation.playerPositions, c.positions);
    }
    // One key for each of the twelve names that Shown looks for.
    ASSERT_EQ(formation.rolesKeys.size(), 12u);
    EXPECT_EQ(formation.rolesKeys.front(), Position::GK);
    EXPECT_EQ(formation.rolesKeys.back(), Position::ST);
}

TEST_F(FormationPicturesTest, APreviewTakesElevenCoordinatesAcrossThePitchAndNothingElse)
{
    auto& preview = driver.Part<SingleTeamFormationPreview>("Screen/Preview");
    std::vector<FieldCoordinate> eleven;
    // No player has equal x and y, so a missing swap of the two cannot go unnoticed. Player 3 gets
    // x = 0.05 + 0.27 = 0.32 and y = 0.1 + 0.21 = 0.31.
    for (int i = 0; i < 11; ++i) eleven.push_back({0.05f + 0.09f * float(i), 0.1f + 0.07f * float(i)});
    const auto red = platform::render::Color::Rgb(0xC62828);
    preview.Configure(red, eleven);
    // The pitch lies on its side: the coordinate's y runs across the picture, its x up it.
    EXPECT_FLOAT_EQ(Anchor(3).x, eleven[3].y);
    // So player 3 stands at 0.31 across and 0.32 up.
    EXPECT_FLOAT_EQ(Anchor(3).y, eleven[3].x);
    // The last of the eleven is looked at, to see that the colour reached the end of the list.
    EXPECT_EQ(driver.Part<platform::gui::Image>("Screen/Preview/Player 10").color, red);
    testsupport::ScreenShot::Take(driver, "formation_pictures.png");

    // One too few, one too many and none: a list of the wrong length is turned down as a whole.
    // Player 3 does not move to 0.9, and the white passed with it is not applied either.
    for (std::size_t count : {10u, 12u, 0u}) {
        SCOPED_TRACE(count);
        std::vector<FieldCoordinate> wrong(count, FieldCoordinate{0.9f, 0.9f});
        preview.Configure(Palette::WHITE, wrong);
        EXPECT_FLOAT_EQ(Anchor(3).x, eleven[3].y);
        EXPECT_EQ(driver.Part<platform::gui::Image>("Screen/Preview/Player 10").color, red);
    }
}

TEST_F(FormationPicturesTest, ACroppedNameLabelStoresThePlateFormOfWhatItIsGiven)
{
    auto& label = screen->CreateChild("Plate").AddComponent<PlayerNameCroppedText>();
    const struct {
        std::string given;
        std::string stored;
    } cases[] = {
        {"Brennock, Ada", "Brennock"},
        {"Featherstonehaugh, Tom", "Feather..."},
        {"", ""},
    };
    // The first name keeps the part before the comma, eight letters uncut. The second has
    // seventeen letters there and is cut to its first seven plus three dots. Empty text stays
    // empty.
    for (const auto& c : cases) {
        label.SetText(c.given);
        EXPECT_EQ(label.Text(), c.stored) << c.given;
    }
}

} // namespace
