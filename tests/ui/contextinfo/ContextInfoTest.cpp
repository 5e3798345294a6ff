/*
 * Puts the shared info bubble next to a control and checks where it lands, which way its pointer
 * faces, how it closes and what a drawn frame shows. SetUp instantiates the bubble's template, and
 * Control then puts up a screen with one square control for it to point at. Open goes through
 * Core::contextInfo, while Part and PointerFlip read the geometry from the instantiated objects.
 * The bubble outlives a case, so each loop closes it and lets the animation run out before the
 * next case opens it.
 */
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/contextinfo/ContextInfoBehaviour.h"
#include "ui/contextinfo/ContextInfoTemplates.h"

#include <gtest/gtest.h>

#include <string>

namespace ui = platform::gui::ui;
using platform::gui::Alignment;
using platform::gui::RectTransform;
using Size = ContextInfoBehaviour::InfoSize;
using Templates = ContextInfoTemplates;

namespace {

constexpr float CONTROL = 60.0f;
constexpr float NEAR = 0.5f;

class ContextInfoTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        bubbleRoot = platform::engine::Instantiate(Templates::ContextInfo());
        Advance(0.2);
    }

    // A control of CONTROL size at `where`, moved by (x, y).
    RectTransform& Control(Alignment where, float x, float y)
    {
        // The old screen goes first, so the next case finds a single control; on the first call
        // there is none to destroy.
        if (screen) platform::engine::Object::Destroy(*screen);
        screen = platform::engine::Instantiate(platform::engine::Template(ui::Screen("Home",
            {
                ui::Panel("Background", ui::Stretch(), Palette::HIGHLIGHT),
                ui::Panel("Info", ui::At(where, CONTROL, CONTROL, x, y), Palette::SLATE),
            })));
        Frame();
        return *screen->Find("Info")->GetComponent<RectTransform>();
    }

    // The second that passes lets the opening animation finish, so callers measure a settled
    // bubble and not one still growing.
    void Open(RectTransform& control, Size size)
    {
        Core::contextInfo->OpenNotLocalizedContextInfo(control, "Stamina falls in every match.", size);
        Advance(1.0);
    }

    ContextInfoBehaviour& Bubble() const { return *Core::contextInfo; }
    // The path is relative to the bubble's root and must exist, as the result of Find is
    // dereferenced unchecked.
    platform::math::Rect Part(const char* path) const
    {
        return bubbleRoot->Find(path)->GetComponent<RectTransform>()->WorldRect();
    }
    float PointerFlip() const
    {
        return bubbleRoot->Find(Templates::POINTER)->GetComponent<RectTransform>()->LocalScale().y;
    }
    // Half opacity is the limit, so a bubble that has only begun to fade still counts as shown.
    bool Shown() const { return Bubble().canvasGroup->alpha > 0.5f; }

    platform::engine::Ref<platform::engine::GameObject> bubbleRoot;
    platform::engine::Ref<platform::engine::GameObject> screen;
};

// The fields up to size are the input, with x and y as offsets from the anchor; below and width
// are the expected result.
struct Placement {
    std::string name;
    Alignment where;
    float x;
    float y;
    bool forceAbove;
    Size size;
    bool below;
    float width;
};

TEST_F(ContextInfoTest, PlacesTheBubbleOnScreenWithItsPointerAtTheControl)
{
    // The half of the screen that holds the control picks the side: 200 under the middle puts the
    // bubble above, 200 over it puts the bubble below. A size that is UNDEFINED or outside the
    // enum, such as 7, gets the same 300 width as SMALL.
    const Placement cases[] = {
        {"upper half: below, pointer flipped", Alignment::UPPER_CENTER, 0, -300, false, Size::MEDIUM, true, 500},
        {"lower half: above", Alignment::LOWER_CENTER, 0, 300, false, Size::LARGE, false, 900},
        {"forced above in the upper half", Alignment::UPPER_CENTER, 0, -300, true, Size::SMALL, false, 300},
        {"near the left edge", Alignment::UPPER_LEFT, 10, -400, false, Size::MEDIUM, true, 500},
        {"near the right edge", Alignment::LOWER_RIGHT, -10, 400, false, Size::MEDIUM, false, 500},
        {"undefined width", Alignment::MIDDLE_CENTER, 0, -200, false, Size::UNDEFINED, false, 300},
        {"out-of-range width", Alignment::MIDDLE_CENTER, 0, 200, false, static_cast<Size>(7), true, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& control = Control(c.where, c.x, c.y);
        // Written in every case, also when false, because the field stays on the shared bubble and
        // would carry over from the forced case.
        Bubble().forceAppearAbove = c.forceAbove;
        Open(control, c.size);
        const auto o = control.WorldRect();
        const auto box = Part(Templates::BOX);
        const auto pointer = Part(Templates::POINTER);
        const float screenWidth = bubbleRoot->GetComponent<RectTransform>()->Size().x;

        EXPECT_NEAR(box.width, c.width, NEAR);
        // Holds near the edges too, where the box is pushed inwards and is no longer centred on
        // the control, so the pointer has to move within it.
        EXPECT_NEAR(pointer.Center().x, o.Center().x, NEAR) << "the pointer aims at the control's centre";
        // World y grows upwards: a bubble below has its top edge pointerOffset under the control's
        // bottom edge, one above has its bottom edge that far over the control's top.
        if (c.below) {
            EXPECT_NEAR(box.Max().y, o.y - Bubble().pointerOffset, NEAR);
            EXPECT_EQ(PointerFlip(), -1.0f);
        } else {
            EXPECT_NEAR(box.y, o.Max().y + Bubble().pointerOffset, NEAR);
            EXPECT_EQ(PointerFlip(), 1.0f);
        }
        const float m = Bubble().screenBorderOffset;
        EXPECT_GE(box.x, m - NEAR);
        EXPECT_LE(box.Max().x, screenWidth - m + NEAR);
        // A 500-wide box centred on a control this close to the edge would start off screen, so it
        // has to rest exactly on the border margin.
        if (c.where == Alignment::UPPER_LEFT) {
            EXPECT_NEAR(box.x, m, NEAR);
        }
        if (c.where == Alignment::LOWER_RIGHT) {
            EXPECT_NEAR(box.Max().x, screenWidth - m, NEAR);
        }
        EXPECT_TRUE(Shown());
        Bubble().Dismiss();
        Advance(1.0);
    }
}

TEST_F(ContextInfoTest, TheBackKeyAndABackgroundTapCloseIt)
{
    auto& control = Control(Alignment::MIDDLE_CENTER, 0, 0);
    // Both ways run on one control, so the second pass also shows that a closed bubble opens
    // again.
    for (const bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back key" : "background tap");
        Open(control, Size::SMALL);
        ASSERT_TRUE(Shown());
        if (backKey) {
            PressBack();
        } else {
            driver.TapAt({5.0f, 5.0f});
        }
        Advance(0.1);
        EXPECT_TRUE(Shown()) << "the reverse bounce is still running";
        Advance(1.0);
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(Bubble().canvasGroup->blocksRaycasts) << "touches reach the screen again";
    }
}

TEST_F(ContextInfoTest, DrawnTheBubbleLeavesItsControlInSightAndPointsAtIt)
{
    struct Shot {
        const char* file;
        Alignment where;
        float y;
    };
    // One control in each half of the screen, so that both the flipped and the upright pointer are
    // drawn.
    for (const auto& shot : {Shot{"context_info_below.png", Alignment::UPPER_CENTER, -300},
             Shot{"context_info_above.png", Alignment::LOWER_CENTER, 300}}) {
        SCOPED_TRACE(shot.file);
        auto& control = Control(shot.where, 0, shot.y);
        Open(control, Size::MEDIUM);
        const auto picture = testsupport::ScreenShot::Take(driver, shot.file);
        EXPECT_TRUE(picture.Uncovered("Home/Info"));
        EXPECT_TRUE(picture.InsideScreen(std::string("ContextInfo/") + Templates::BOX));
        EXPECT_TRUE(picture.Uncovered(std::string("ContextInfo/") + Templates::POINTER));
        Bubble().Dismiss();
        Advance(1.0);
    }
}

} // namespace
