/*
 * Exercises the UI helpers on real engine objects: visibility, colour parsing, layout, text
 * creation and minimising. The Application member supplies frames and time, so a fade is checked
 * by advancing the clock and not by waiting. Objects made by a test are destroyed in TearDown, and
 * a frame runs before the core is taken down.
 */
#include "core/locator/Core.h"
#include "core/util/ApplicationUtils.h"
#include "core/util/ColorUtils.h"
#include "core/util/LayoutRectExtensions.h"
#include "core/util/SceneObjectExtensions.h"
#include "core/util/VisibilityExtension.h"
#include "platform/engine/Application.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"

#include <gtest/gtest.h>

using platform::engine::GameObject;
using platform::render::Color;

namespace {

class UiUtilTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (auto& object : objects) {
            if (object) {
                platform::engine::Object::Destroy(*object);
            }
        }
        app.RunFrame(1.0F / 60.0F);
        Core::Teardown();
    }

    GameObject& Make(const std::string& name, GameObject* parent = nullptr)
    {
        auto object = SceneObjectExtensions::CreateEmptyObject(name, parent);
        // Roots alone are recorded; a child goes with the parent that TearDown destroys.
        if (parent == nullptr) {
            objects.push_back(object);
        }
        return *object;
    }

    platform::engine::Application app;
    std::vector<platform::engine::Ref<GameObject>> objects;
};

TEST_F(UiUtilTest, HidingThroughACanvasGroupKeepsTheObjectActive)
{
    auto& grouped = Make("Grouped");
    auto& group = grouped.AddComponent<platform::gui::CanvasGroup>();
    // With a CanvasGroup, hiding sets alpha to zero and turns input off, so the object stays
    // active. Without one, as with the plain object below, the object itself is deactivated.
    VisibilityExtension::SetVisible(grouped, false);
    EXPECT_TRUE(grouped.ActiveSelf());
    EXPECT_EQ(group.alpha, 0.0F);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_FALSE(group.interactable);

    auto& plain = Make("Plain");
    VisibilityExtension::SetVisible(plain, false);
    EXPECT_FALSE(plain.ActiveSelf());
}

TEST_F(UiUtilTest, AFadeTakesTouchesAtOnceAndTheAlphaOverTime)
{
    auto& group = Make("Grouped").AddComponent<platform::gui::CanvasGroup>();
    // Hiding first turns input off, so finding it on right after the fade starts proves that the
    // fade call did it, while alpha is still 0.
    VisibilityExtension::SetVisible(group, false);
    (void)VisibilityExtension::SetVisibleWithFade(&group, group, true, 1.0F);
    EXPECT_TRUE(group.interactable);
    EXPECT_EQ(group.alpha, 0.0F);
    // Slightly more than the one-second fade, so the last step has surely run.
    app.Advance(1.1);
    EXPECT_EQ(group.alpha, 1.0F);
}

TEST_F(UiUtilTest, HtmlColours)
{
    // The short form doubles each digit, so #f80 reads as FF 88 00, and a fourth digit or pair is
    // the alpha. Names match in any case. What cannot be read, such as five digits or an empty
    // text, gives black.
    const std::pair<const char*, Color> cases[] = {
        {"#FF8000", Color::Rgb(0xFF8000)},
        {"#f80", Color::Rgb(0xFF8800)},
        {"#f808", Color::Rgb(0xFF8800, 0x88)},
        {"#11223344", Color::Rgb(0x112233, 0x44)},
        {"red", Color::Rgb(0xFF0000)},
        {"Navy", Color::Rgb(0x000080)},
        {"not a colour", platform::render::BLACK},
        {"#12345", platform::render::BLACK},
        {"", platform::render::BLACK},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ColorUtils::GetColorFromRGB(text), expected) << text;
    }
}

TEST_F(UiUtilTest, AFullWidthStripHangsFromTheTop)
{
    // A fixed screen size makes the expected numbers exact: y grows upwards, so the strip's top
    // edge lies at 1920 and its centre half its height below, at 1920 - 50 = 1870.
    platform::gui::Screen::SetSize({1080, 1920});
    auto& canvas = Make("Canvas");
    canvas.AddComponent<platform::gui::Canvas>();
    SceneObjectExtensions::AddFullScreenRectTranform(canvas, {0, 0}, {0, 0});
    auto& strip = Make("Strip", &canvas);
    auto& rect = SceneObjectExtensions::AddFullWidthLayoutRect(strip, 100, {0, 0}, {0, 0});
    const auto world = rect.WorldRect();
    EXPECT_FLOAT_EQ(world.width, 1080);
    EXPECT_FLOAT_EQ(world.height, 100);
    EXPECT_FLOAT_EQ(world.y + world.height, 1920);
    EXPECT_FLOAT_EQ(LayoutRectExtensions::GetCenterInWorldPosition(rect).y, 1870);
}

TEST_F(UiUtilTest, AddedTextsCatchNoTouches)
{
    auto& label = SceneObjectExtensions::AddText(
        Make("Text"), platform::render::WHITE, platform::gui::Alignment::MIDDLE_CENTER, 20, "");
    // A text that caught touches would take them from the control beneath it. Rich text is off as
    // well, so a label meant to show sprite tags needs it turned on.
    EXPECT_FALSE(label.raycastTarget);
    EXPECT_FALSE(label.richText);
}

TEST_F(UiUtilTest, MinimizeEndsTheFrameLoop)
{
    ApplicationUtils::Minimize();
    // Minimising has already asked the loop to end when the call returns, without a frame having
    // run.
    EXPECT_TRUE(app.QuitRequested());
}

} // namespace
