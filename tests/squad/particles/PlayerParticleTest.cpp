/*
 * Checks how a PlayerParticle on a UI picture takes its colour from the club's shirts and how it
 * moves along its waypoints. A helper puts a team with a red home and a blue away shirt into the
 * shared Core::GameData, builds a one-picture screen, sets the figure's fields and runs one frame.
 * The tests then change the team and trigger the update event, or let time pass, and read back the
 * image colour or the anchored position.
 */
#include "support/UiFixture.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "squad/clubimage/CustomizationColorPalette.h"
#include "squad/models/TeamModel.h"
#include "squad/particles/PlayerParticle.h"

#include <gtest/gtest.h>

using platform::math::Vec2;

namespace {

class PlayerParticleTest : public UiFixture {
protected:
    PlayerParticle& Figure(bool away)
    {
        Core::GameData->Team = std::make_shared<TeamModel>();
        Core::GameData->Team->LocalJerseyPrimaryColor = CustomizationColor::RED;
        Core::GameData->Team->AwayJerseyPrimaryColor = CustomizationColor::BLUE;
        auto root = platform::engine::Instantiate(platform::engine::Template(platform::gui::ui::Screen("Figures",
            {platform::gui::ui::Picture(
                "Figure", platform::gui::ui::At(platform::gui::Alignment::LOWER_LEFT, 40, 40), "")})));
        auto& figure = root->Find("Figure")->AddComponent<PlayerParticle>();
        // The fields are set between AddComponent and the first Frame(), so that frame already
        // runs with the colour choice and the path in place.
        figure.showAwayColors = away;
        figure.waypoints = {{100, 100}, {300, 100}, {300, 400}};
        figure.pathDuration = 2.0f;
        figure.pathEase = platform::tween::Ease::LINEAR;
        figure.pathStartDelay = 0.5f;
        Frame();
        return figure;
    }

    static Vec2 At(const PlayerParticle& figure)
    {
        return figure.GetComponent<platform::gui::RectTransform>()->AnchoredPosition();
    }
};

TEST_F(PlayerParticleTest, AnAwayFigureFollowsTheAwayShirtOnly)
{
    PlayerParticle& figure = Figure(true);
    auto image = figure.GetComponent<platform::gui::Image>();
    EXPECT_EQ(image->color, CustomizationColorPalette::GetColor(CustomizationColor::BLUE));
    // The home shirt changes first and the figure must stay blue, which shows that the event does
    // not make it pick up the wrong shirt.
    Core::GameData->Team->LocalJerseyPrimaryColor = CustomizationColor::GREEN;
    Core::events->Trigger(EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated{});
    EXPECT_EQ(image->color, CustomizationColorPalette::GetColor(CustomizationColor::BLUE));
    Core::GameData->Team->AwayJerseyPrimaryColor = CustomizationColor::YELLOW;
    Core::events->Trigger(EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated{});
    EXPECT_EQ(image->color, CustomizationColorPalette::GetColor(CustomizationColor::YELLOW));
}

TEST_F(PlayerParticleTest, TheFigureRunsThePathBackAndForthAndARestartBeginsAgainAfterTheDelay)
{
    PlayerParticle& figure = Figure(false);
    // One frame has passed, well inside the 0.5 s start delay, so the figure stands exactly on the
    // first waypoint.
    EXPECT_EQ(At(figure), (Vec2{100, 100}));
    // Within a frame's run of the ends.
    Advance(0.5 + 2.0);
    EXPECT_NEAR(At(figure).x, 300.0f, 10.0f);
    EXPECT_NEAR(At(figure).y, 400.0f, 10.0f);
    // The way back takes another 2 s with no second start delay; a repeated delay would leave the
    // figure a quarter of the path short.
    Advance(2.0);
    EXPECT_NEAR(At(figure).x, 100.0f, 10.0f) << "the second run goes back";
    EXPECT_NEAR(At(figure).y, 100.0f, 10.0f);
    // The path is smooth: halfway along its length it has left the straight first leg.
    const Vec2 middle = figure.PointAt(0.5f);
    // On straight legs of 200 and 300 units, halfway would be 250 units in, at (300, 150); the
    // loose bounds leave room for the curve.
    EXPECT_GT(middle.x, 250.0f);
    EXPECT_GT(middle.y, 100.0f);

    // 0.7 s of a 2 s run carries the figure well away from the start, so the jump back on restart
    // can be seen.
    Advance(0.7);
    figure.RestartPathAnimation();
    EXPECT_EQ(At(figure), (Vec2{100, 100}));
    Advance(0.4);
    EXPECT_EQ(At(figure), (Vec2{100, 100})) << "still in the start delay";
}

} // namespace
