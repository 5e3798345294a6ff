/*
 * Checks where the tutorial frame goes, which touches it lets through and when its glow shows,
 * using a manual clock. Requests arrive through the tutorial manager, directly through the focus
 * component, or as plate drag events, and the tests read the result from the frame's offsets and
 * the buttons' click log. Because frame moves take time, a check right after a call tests an
 * immediate change, while one after Advance tests a finished move. The frame's former target is
 * state that later events use again.
 */
#include "TutorialTestFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "platform/gui/Button.h"
#include "platform/gui/RectTransform.h"
#include "ui/tutorial/FocusObjectOnCreated.h"
#include "ui/tutorial/InvisiblePointerFocusButton.h"
#include "ui/tutorial/TutorialFocus.h"
#include "ui/tutorial/TutorialGlowAnimation.h"
#include "ui/tutorial/TutorialPlateDropMarker.h"

namespace ui = platform::gui::ui;
using platform::engine::GameObject;
using platform::engine::Ref;
using platform::gui::Alignment;
using platform::math::Vec2;

namespace {

// A screen with two buttons below the overlay: the one to frame and another one.
class TutorialFocusTest : public TutorialTestFixture {
protected:
    // The base fixture is set up first, then the screen, then the overlay that has to lie above
    // it. Left and Right sit deliberately outside the 1080-unit width for the wrapping test.
    void SetUp() override
    {
        TutorialTestFixture::SetUp();
        screen = platform::engine::Instantiate(platform::engine::Template(ui::Screen("Home",
            {
                ui::ButtonNode("Target", ui::At(Alignment::LOWER_LEFT, 200, 120, 300, 800), "SIGN"),
                ui::ButtonNode("Other", ui::At(Alignment::LOWER_LEFT, 200, 120, 600, 200), "OTHER"),
                ui::Box("Left", ui::At(Alignment::LOWER_LEFT, 100, 100, -30, 500)),
                ui::Box("Right", ui::At(Alignment::LOWER_LEFT, 100, 100, 2200, 500)),
            })));
        for (const char* name : {"Target", "Other"}) {
            // Both buttons write to one list, so a test sees a wrong click as well as a missing
            // one.
            ui::Part<platform::gui::Button>(*screen, name)->onClick.AddListener(screen, [this, name] {
                clicks.push_back(name);
            });
        }
        TutorialStep step;
        step.showFocusGlow = true;
        Overlay(NumberedSteps({step}));
        Advance(0.5);
        focus = overlay->GetComponentInChildren<TutorialFocus>(true);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use focus
        // without checking it.
        ASSERT_TRUE(focus);
    }

    Ref<GameObject> Object(const char* name) const { return screen->Find(name); }

    // The offsets read as canvas coordinates from the lower left: a 200 by 120 button at (300,
    // 800) gives a lower corner of (300, 800) and an upper one of (500, 920).
    Vec2 Lower() const { return focus->GetComponent<platform::gui::RectTransform>()->OffsetMin(); }
    Vec2 Upper() const { return focus->GetComponent<platform::gui::RectTransform>()->OffsetMax(); }
    // Needs the object and all its parents to be active. It is also false when the path finds
    // nothing.
    bool Shown(const char* path) const
    {
        auto object = overlay->Find(path);
        return object && object->ActiveInHierarchy();
    }

    Ref<GameObject> screen;
    Ref<TutorialFocus> focus;
    std::vector<std::string> clicks;
};

TEST_F(TutorialFocusTest, AFocusRequestFramesTheControlAndLetsOnlyItBeUsed)
{
    Core::tutorialManager->FocusObject(Object("Target"));
    // At 0.1 s the frame is still on its way; by 0.25 s in total it has arrived and the glow may
    // appear.
    Advance(0.1);
    EXPECT_FALSE(Shown("Focus/Glow")) << "no glow while the frame moves";
    Advance(0.15);
    EXPECT_EQ(Lower(), (Vec2{300, 800}));
    EXPECT_EQ(Upper(), (Vec2{500, 920}));
    EXPECT_TRUE(Shown("Focus/Glow")) << "the step asks for the glow";

    // The taps hit the middle of Target, the middle of Other and an empty spot. Only the first
    // lies inside the frame.
    Tap(400, 860);
    Tap(700, 260);
    Tap(50, 50);
    EXPECT_EQ(clicks, std::vector<std::string>{"Target"}) << "the dimmed layer takes every touch outside the frame";
}

TEST_F(TutorialFocusTest, FramesWrapIntoTheCanvasWidthAcross)
{
    struct Case {
        const char* control;
        float x;
    };
    // Whole canvas widths are added or removed until x lies on the canvas: -30 + 1080 = 1050 and
    // 2200 - 2 * 1080 = 40. Other already fits at 600, and y is left alone.
    for (const Case c : {Case{"Left", 1050}, Case{"Right", 40}, Case{"Other", 600}}) {
        focus->FocusObject(Object(c.control), true, false);
        Advance(0.3);
        EXPECT_EQ(Lower(), (Vec2{c.x, c.control == std::string("Other") ? 200.0f : 500.0f})) << c.control;
    }
}

TEST_F(TutorialFocusTest, FramingNothingCollapsesAtOnceOntoTheCanvasCentre)
{
    for (const bool glow : {true, false}) {
        // The frame first opens on a real control with the opposite glow setting, so the empty
        // request has to change both the place and the glow.
        focus->FocusObject(Object("Target"), true, !glow);
        Advance(0.3);
        focus->FocusObject({}, true, glow);
        // One frame is far too short for a normal move, so being at the centre already shows that
        // the collapse is not animated.
        Frame();
        EXPECT_EQ(Lower(), (Vec2{540, 960}));
        EXPECT_EQ(Upper(), (Vec2{540, 960}));
        EXPECT_EQ(Shown("Focus/Glow"), glow);
        Tap(400, 860);
    }
    EXPECT_TRUE(clicks.empty()) << "with no hole nothing below can be touched";
}

TEST_F(TutorialFocusTest, ANonInteractableFrameBlocksTouchesAndKeepsTheFormerTargetForTheDrop)
{
    focus->FocusObject(Object("Target"), true, false);
    Advance(0.3);
    // With interaction off, the frame moves to Other but the remembered target does not change.
    // That is what the drop further down relies on.
    focus->FocusObject(Object("Other"), false, false);
    Advance(0.3);
    EXPECT_EQ(Lower(), (Vec2{600, 200}));
    EXPECT_FALSE(Shown("Focus/TouchArea"));
    EXPECT_EQ(focus->CurrentFocusedObject(), Object("Target"));
    Tap(700, 260);
    EXPECT_TRUE(clicks.empty()) << "touches in a non-interactable frame reach nothing";

    // A plate dropped outside the substitution step frames the kept target, touches and glow on.
    Core::events->Trigger(EventSystems::PlayerPlateStopDraggin{});
    Advance(0.3);
    EXPECT_EQ(Lower(), (Vec2{300, 800}));
    EXPECT_TRUE(Shown("Focus/TouchArea"));
    EXPECT_TRUE(Shown("Focus/Glow"));
}

TEST_F(TutorialFocusTest, ADragOpensTheFrameOverTheWholeCanvasAndCancelsItsMove)
{
    focus->FocusObject(Object("Target"), true, true);
    // The drag has to start while the move is still running. If the move survived, 0.3 s later it
    // would have brought the upper corner to Target's (500, 920).
    Advance(0.05);
    Core::events->Trigger(EventSystems::PlayerPlateStartDraggin{});
    EXPECT_EQ(Lower(), (Vec2{0, 0}));
    EXPECT_EQ(Upper(), (Vec2{1080, 1920}));
    Advance(0.3);
    EXPECT_EQ(Upper(), (Vec2{1080, 1920})) << "the move was cancelled, not completed";
    EXPECT_FALSE(Shown("Focus/Glow"));
    EXPECT_TRUE(Shown("DropMarker"));
}

TEST_F(TutorialFocusTest, TheDropMarkSlidesInAroundTheMeasuredPlate)
{
    auto marker = overlay->GetComponentInChildren<TutorialPlateDropMarker>(true);
    marker->SavePlateMeasures(*Object("Target")->GetComponent<platform::gui::RectTransform>());
    EXPECT_FALSE(Shown("DropMarker")) << "measuring does not show it";
    marker->Animate();
    Advance(0.3);
    // The plate covers (300, 800) to (500, 920), and the mark adds 20 units on each side. Both
    // corner pieces end with the same full rectangle, so each is compared with the same numbers.
    for (const char* corner : {"DropMarker/TopLeft", "DropMarker/BottomRight"}) {
        auto rect = ui::Part<platform::gui::RectTransform>(*overlay, corner);
        EXPECT_EQ(rect->OffsetMin(), (Vec2{280, 780})) << corner;
        EXPECT_EQ(rect->OffsetMax(), (Vec2{520, 940})) << corner;
    }
}

TEST_F(TutorialFocusTest, AControlCreatedDuringTheTutorialFramesItselfAfterAMoment)
{
    // Framing nothing first puts the frame at the known centre, so the check at 0.1 s can tell
    // that the new control has not asked for focus yet.
    focus->FocusObject({}, true, false);
    platform::engine::Instantiate(platform::engine::Template(ui::Screen("Popup",
        {
            ui::ButtonNode("Bid", ui::At(Alignment::LOWER_LEFT, 300, 100, 100, 1500), "BID")
                .Add<FocusObjectOnCreated>(),
        })));
    Advance(0.1);
    EXPECT_EQ(Lower(), (Vec2{540, 960})) << "not before 0.15 s";
    // The total of 0.45 s covers the 0.15 s wait and the move that follows it.
    Advance(0.35);
    EXPECT_EQ(Lower(), (Vec2{100, 1500}));
    EXPECT_EQ(Upper(), (Vec2{400, 1600}));
}

TEST_F(TutorialFocusTest, DuringTheSubstitutionStepTheFrameFollowsTheDroppedPlate)
{
    TutorialStep substitution;
    substitution.id = TutorialStep::Id::PLAYER_SUBSTITUTION;
    // SetUp already supplied step 0, so the added step has index 1.
    Core::tutorialManager->tutorialSteps.push_back(substitution);
    Core::tutorialManager->ShowTutorialStep(1);
    ASSERT_TRUE(Core::tutorialManager->IsPlayerSubstitutionTutorialStep());
    focus->FocusObject(Object("Target"), true, false);
    Advance(0.3);
    Core::events->Trigger(EventSystems::PlayerPlateStartDraggin{});
    ASSERT_TRUE(Shown("DropMarker"));

    // The plate settles somewhere else; the frame keeps to it at once, without a move.
    auto plate = Object("Target")->GetComponent<platform::gui::RectTransform>();
    plate->SetAnchoredPosition({320, 700});
    Core::events->Trigger(EventSystems::PlayerPlateStopDraggin{});
    // No frame has run since the drop, so the event itself has to take the frame from the whole
    // canvas to the plate.
    EXPECT_EQ(Lower(), (Vec2{320, 700}));
    EXPECT_FALSE(Shown("DropMarker"));
    // A second shift after the drop shows that the frame keeps tracking the plate instead of
    // reading its position once. The glow stays off while the plate is still moving.
    plate->SetAnchoredPosition({340, 720});
    Frame();
    EXPECT_EQ(Lower(), (Vec2{340, 720}));
    EXPECT_FALSE(Shown("Focus/Glow"));
    Advance(0.5);
    // The plate keeps its size of 200 by 120, so from (340, 720) the upper corner is (540, 840).
    EXPECT_EQ(Upper(), (Vec2{540, 840}));
    EXPECT_TRUE(Shown("Focus/Glow")) << "once settled it is framed with the glow";
}

} // namespace
