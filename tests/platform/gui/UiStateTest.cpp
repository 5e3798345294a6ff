/*
 * Checks that static user interface state does not pass from one application to the next. The
 * first application changes the screen, touch, canvas, event and keyboard state and is destroyed
 * at the end of its block. The second must then find the defaults, so the two lifetimes must not
 * overlap.
 */
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ScreenKeyboard.h"
#include "platform/gui/Ui.h"

namespace platform::gui {
namespace {

TEST(UiStateTest, ANewApplicationStartsWithNoneOfTheLastOnesUi)
{
    {
        engine::Application app;
        Screen::SetSize({540, 960});
        Screen::SetSafeArea({0, 40, 540, 880});
        EventSystem::SetMultiTouchEnabled(false);
        engine::Instantiate(engine::Template(ui::Screen("Canvas", {})));
        engine::GameObject::Create("Events")->AddComponent<EventSystem>();
        ScreenKeyboard::Open("typed");
        // These two checks prove that there was something to clear; without them the empty results
        // below could pass for the wrong reason.
        ASSERT_EQ(Canvas::DrawOrder().size(), 1u);
        ASSERT_NE(EventSystem::Current(), nullptr);
    }
    engine::Application app;
    EXPECT_EQ(Screen::Size(), (math::Vec2{1080, 1920}));
    EXPECT_EQ(Screen::SafeArea(), (math::Rect{0, 0, 1080, 1920}));
    EXPECT_TRUE(EventSystem::MultiTouchEnabled());
    EXPECT_TRUE(Canvas::DrawOrder().empty());
    EXPECT_EQ(EventSystem::Current(), nullptr);
    EXPECT_FALSE(ScreenKeyboard::IsVisible());
    EXPECT_EQ(ScreenKeyboard::Text(), "");
}

} // namespace
} // namespace platform::gui
