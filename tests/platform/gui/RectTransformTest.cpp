#include "GuiFixture.h"

#include "platform/gui/Canvas.h"
#include "platform/gui/RectTransform.h"

namespace platform::gui {
namespace {

using math::Rect;
using math::Vec2;

class RectTransformTest : public GuiFixture {};

TEST_F(RectTransformTest, WorldRectanglesFollowNestedAnchorsAndCanvasScale)
{
    auto root = Build(ui::Screen("Canvas",
        {
            ui::Box("Panel", ui::Stretch(100, 100, 100, 100),
                {
                    ui::Box("Header", ui::TopBand(50),
                        {
                            ui::Box("Right", ui::Stretch(440, 0, 0, 0)),
                        }),
                    ui::Box("Corner", ui::At(Alignment::LOWER_RIGHT, 40, 20, -10, 10)),
                }),
        }));
    EXPECT_EQ(ui::Part<RectTransform>(*root, "Panel/Header/Right")->WorldRect(), (math::Rect{540, 1770, 440, 50}));
    EXPECT_EQ(ui::Part<RectTransform>(*root, "Panel/Corner")->WorldRect(), (math::Rect{930, 110, 40, 20}));

    // Half the screen height: the canvas scales everything by a half, stretching follows.
    Screen::SetSize({540, 960});
    EXPECT_EQ(ui::Part<RectTransform>(*root, "Panel/Header/Right")->WorldRect(), (math::Rect{270, 885, 220, 25}));
    auto corner = ui::Part<RectTransform>(*root, "Panel/Corner");
    EXPECT_EQ(corner->Size(), (math::Vec2{40, 20}));

    // Re-parenting moves a rectangle into its new parent's space.
    corner->GetGameObject().SetParent(root->Find("Panel/Header"));
    EXPECT_EQ(corner->WorldRect(), (math::Rect{465, 890, 20, 10}));
}

TEST_F(RectTransformTest, ScreenPointsProjectThroughRotationAndScale)
{
    auto root = Build(ui::Screen("Canvas", {ui::Box("Card", ui::Centered(200, 100, 0, 0))}));
    auto card = ui::Part<RectTransform>(*root, "Card");
    card->SetLocalRotation(90);
    card->SetLocalScale({2, 1});
    struct Case {
        math::Vec2 screen;
        math::Vec2 local;
        bool inside;
    };
    // Scaled 2x across then turned a quarter: the card's right edge points up the screen.
    const Case cases[] = {
        {{540, 960}, {0, 0}, true},
        {{540, 1060}, {50, 0}, true},
        {{540, 1159}, {99.5f, 0}, true},
        {{540, 1170}, {105, 0}, false},
        {{500, 960}, {0, 40}, true},
        {{480, 960}, {0, 60}, false},
    };
    for (const Case& c : cases) {
        math::Vec2 local;
        ASSERT_TRUE(card->ScreenPointToLocal(c.screen, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(local.y, c.local.y, 1e-3) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(card->ContainsScreenPoint(c.screen), c.inside) << c.screen.x << "," << c.screen.y;
    }
    card->SetLocalScale({0, 1});
    math::Vec2 ignored;
    EXPECT_FALSE(card->ScreenPointToLocal({540, 960}, ignored));
}

} // namespace
} // namespace platform::gui
