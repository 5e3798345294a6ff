/*
 * Checks the part of the screen left free by the bands at its edges, both when set directly and
 * when a host is opened with band sizes. Bands are measured in screen pixels, and the area is
 * worked out again from them on each resize shown here. An area set as a rectangle replaces that
 * calculation.
 */
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UiHost.h"

namespace platform::gui {
namespace {

TEST(SafeAreaTest, InsetsKeepTheSafeAreaInsideTheScreenThroughResizes)
{
    engine::Application app;
    EXPECT_EQ(Screen::SafeArea(), (math::Rect{0, 0, 1080, 1920})) << "none on the desktop";
    Screen::SetSafeInsets(0, 34, 0, 96);
    // The second inset is the bottom and the fourth the top: 1920 - 34 - 96 = 1790, starting at y
    // 34.
    EXPECT_EQ(Screen::SafeArea(), (math::Rect{0, 34, 1080, 1790}));
    Screen::SetSize({540, 960});
    EXPECT_EQ(Screen::SafeArea(), (math::Rect{0, 34, 540, 830})) << "the bands stay when the window changes";
    Screen::SetSafeInsets(-5, 0, 0, 2000);
    EXPECT_EQ(Screen::SafeArea(), (math::Rect{0, 0, 540, 0})) << "no negative band, no negative area";
    Screen::SetSafeArea({10, 10, 100, 100});
    Screen::SetSize({600, 1000});
    EXPECT_EQ(Screen::SafeArea(), (math::Rect{10, 10, 100, 100})) << "an area set outright stands";
}

TEST(SafeAreaTest, APhoneShapedWindowSetsItsBands)
{
    engine::Application app;
    UiHost::Options options;
    options.offscreen = true;
    options.safeInsetTop = 60;
    options.safeInsetBottom = 20;
    auto host = UiHost::Open(app, options);
    ASSERT_TRUE(host) << host.GetError().message;
    app.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Screen::Size(), (math::Vec2{540, 960}));
    // The bottom band lifts the area to y 20, and 960 - 60 - 20 = 880 is left.
    EXPECT_EQ(Screen::SafeArea(), (math::Rect{0, 20, 540, 880}));
}

} // namespace
} // namespace platform::gui
