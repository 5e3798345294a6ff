/*
 * Builds the node trees of the tutorial overlay and of the finish screen. Small helpers make
 * rectangles, untouchable shapes, outlines and corner brackets, and the two public methods
 * assemble them and add the components that drive them. The part names form paths such as
 * "Guide/Bubble/Message", so the nesting here has to agree with the constants in the header.
 * Several parts start inactive: the glow, the drop marker and the continue button.
 */
#include "ui/tutorial/TutorialTemplates.h"

#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/Node.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/Ui.h"
#include "ui/animation/FadeAndScaleAnimation.h"
#include "ui/tutorial/InvisiblePointerFocusButton.h"
#include "ui/tutorial/TutorialAnchorAnimation.h"
#include "ui/tutorial/TutorialFinishController.h"
#include "ui/tutorial/TutorialFocus.h"
#include "ui/tutorial/TutorialGlowAnimation.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialPlateDropMarker.h"

using platform::engine::Node;
using platform::gui::Alignment;
using platform::gui::RectSpec;
using platform::math::Vec2;
using platform::render::Color;
namespace ui = platform::gui::ui;

namespace {

using Overlay = TutorialTemplates;
constexpr Color DIM = Palette::TUTORIAL_SCRIM;
// Far enough past any canvas edge that the dim layer covers the canvas wherever the hole is.
constexpr float BEYOND = 6000.0f;
// Thickness of the border and of the bracket arms; the glow is twice as thick and starts where the
// border ends.
constexpr float EDGE = 8.0f;

// The size is added to the span between the anchors. Where both anchors coincide it is the full
// size; where they span the parent it is the excess over the parent, and 0 means an exact fit.
RectSpec Spec(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 position = {})
{
    RectSpec spec;
    spec.anchorMin = anchorMin;
    spec.anchorMax = anchorMax;
    spec.pivot = pivot;
    spec.sizeDelta = size;
    spec.anchoredPosition = position;
    return spec;
}

// A rectangle whose two corners are offsets from the parent's lower-left corner.
RectSpec CornerPlaced()
{
    // The size is zero as well, so the box covers nothing until its corners are set.
    return Spec({0, 0}, {0, 0}, {0, 0}, {0, 0});
}

// Drawn only: touches pass through to what lies below.
Node Shape(std::string name, const RectSpec& rect, Color color)
{
    return ui::Box(std::move(name), rect).Add<platform::gui::Image>([color](platform::gui::Image& image) {
        image.color = color;
        image.raycastTarget = false;
    });
}

// Four bars just outside the parent's edges.
Node Outline(std::string name, float width, Color color, float gap = 0.0f)
{
    // The negative insets push the box outwards by the gap before the bars are laid around it. The
    // horizontal bars are two widths longer than the box and so fill the corners: with width 8 on
    // a box of 100 they measure 116. The glow, with width 16 and gap 8, covers the band from 8 to
    // 24 outside the frame, just past the border's 0 to 8.
    return ui::Box(std::move(name), ui::Stretch(-gap, -gap, -gap, -gap),
        {
            Shape("Bottom", Spec({0, 0}, {1, 0}, {0.5f, 1}, {2 * width, width}), color),
            Shape("Top", Spec({0, 1}, {1, 1}, {0.5f, 0}, {2 * width, width}), color),
            Shape("Left", Spec({0, 0}, {0, 1}, {1, 0.5f}, {width, 0}), color),
            Shape("Right", Spec({1, 0}, {1, 1}, {0, 0.5f}, {width, 0}), color),
        });
}

Node Focus()
{
    // The bottom and top panels run 6000 past both sides of the frame and cover the corners, while
    // the left and right ones are only as high as the frame. The four meet without overlapping, so
    // the translucent colour is nowhere laid twice. They hang on the frame's edges, so moving or
    // resizing the frame moves the hole.
    Node focus = ui::Box(Overlay::FOCUS, CornerPlaced(),
        {
            // The dim layer with the frame as its hole; it takes every touch outside the frame.
            ui::Panel("DimBottom", Spec({0, 0}, {1, 0}, {0.5f, 1}, {2 * BEYOND, BEYOND}), DIM),
            ui::Panel("DimTop", Spec({0, 1}, {1, 1}, {0.5f, 0}, {2 * BEYOND, BEYOND}), DIM),
            ui::Panel("DimLeft", Spec({0, 0}, {0, 1}, {1, 0.5f}, {BEYOND, 0}), DIM),
            ui::Panel("DimRight", Spec({1, 0}, {1, 1}, {0, 0.5f}, {BEYOND, 0}), DIM),
            Outline("Border", EDGE, Palette::FOCUS),
            Outline("Glow", 2 * EDGE, Palette::FOCUS_GLOW, EDGE).Add<TutorialGlowAnimation>().Inactive(),
            // Touches in the frame reach the control only through the touch area.
            ui::Panel("HoleBlocker", ui::Stretch(), Palette::CLEAR),
            ui::Panel(ui::Leaf(Overlay::TOUCH_AREA), ui::Stretch(), Palette::CLEAR)
                .Add<InvisiblePointerFocusButton>()
                .Add<platform::gui::Button>(),
        });
    focus.Add<TutorialFocus>();
    return focus;
}

Node Bracket(std::string name, Alignment corner)
{
    const float x = platform::gui::AlignX(corner);
    // Only UPPER_LEFT is put at the top; every other corner lands at the bottom, which is enough
    // for the two corners used below.
    const float y = corner == Alignment::UPPER_LEFT ? 1.0f : 0.0f;
    // Anchor and pivot are the same point, so both arms start in the corner and reach 60 inwards,
    // forming an L.
    return ui::Box(std::move(name), CornerPlaced(),
        {
            Shape("Across", Spec({x, y}, {x, y}, {x, y}, {60, EDGE}), Palette::FOCUS),
            Shape("Along", Spec({x, y}, {x, y}, {x, y}, {EDGE, 60}), Palette::FOCUS),
        });
}

} // namespace

platform::engine::Template TutorialTemplates::TutorialOverlay()
{
    ThemeSprites::RegisterMissing();
    // The figure and the bubble have no size of their own, so their anchors alone place them: 2 to
    // 30 percent and 32 to 98 percent of the width, both from 5 to 25 percent of the height, which
    // keeps them side by side.
    Node overlay = ui::Screen(TUTORIAL,
        {
            ui::Box(DUMMY, Spec({0, 0}, {0, 0}, {0, 0}, {0, 0})),
            Focus(),
            ui::Box(DROP_MARKER, ui::Stretch(),
                {
                    Bracket("TopLeft", Alignment::UPPER_LEFT),
                    Bracket("BottomRight", Alignment::LOWER_RIGHT),
                })
                .Add<platform::gui::CanvasGroup>()
                .Add<TutorialPlateDropMarker>()
                .Inactive(),
            ui::Box(GUIDE, ui::Stretch(),
                {
                    ui::Picture(
                        FIGURE, Spec({0.02f, 0.05f}, {0.3f, 0.25f}, {0.5f, 0.5f}, {0, 0}), ThemeSprites::ASSISTANT),
                    ui::Panel(BUBBLE, Spec({0.32f, 0.05f}, {0.98f, 0.25f}, {0.5f, 0.5f}, {0, 0}), Palette::PAPER,
                        {
                            ui::Text(
                                ui::Leaf(MESSAGE), ui::Stretch(30, 30, 30, 30), "", Sizes::BODY_TEXT, Palette::INK),
                        }),
                })
                .Add<platform::gui::CanvasGroup>()
                .Add<FadeAndScaleAnimation>()
                .Add<TutorialAnchorAnimation>(),
            ui::Box(CONTINUE_BUTTON, ui::At(Alignment::LOWER_RIGHT, 320, 110, -40, 40),
                {
                    ui::ButtonNode(ui::Leaf(CONTINUE), ui::Stretch(), "CONTINUE", Palette::ACCEPT),
                })
                .Inactive(),
        },
        TUTORIAL_SORT_ORDER);
    // The manager sits on the root, the node from which the part paths start.
    overlay.Add<TutorialManager>();
    return overlay;
}

platform::engine::Template TutorialTemplates::FinishScreen()
{
    // The raw image is given no picture here. The canvas group and the controller go on the root
    // rather than on the background, so they belong to the whole screen.
    Node background = ui::Box(FINISH_BACKGROUND, ui::Stretch()).Add<platform::gui::RawImage>();
    Node screen = ui::Screen(FINISH, {background}, FINISH_SORT_ORDER);
    screen.Add<platform::gui::CanvasGroup>().Add<TutorialFinishController>();
    return screen;
}
