/*
 * Moves a frame onto a target control and passes use of the frame on to that control. FocusObject
 * turns the target's rectangle into canvas coordinates, tweens the frame's two corners there and
 * sets the glow afterwards. While a plate is dragged the frame covers the whole canvas; when the
 * drag stops it goes back to `currentFocusedObject`, directly or, in the substitution step, after
 * following it for a moment. Clicks reach the control through ClickOnFocusedObject, the other
 * pointer events through InvisiblePointerFocusButton.
 */
#include "ui/tutorial/TutorialFocus.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/util/LayoutRectExtensions.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineWait.h"
#include "platform/gui/Button.h"
#include "platform/gui/IPointerClickHandler.h"
#include "platform/gui/PointerEventData.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"
#include "ui/tutorial/InvisiblePointerFocusButton.h"
#include "ui/tutorial/TutorialGlowAnimation.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialPlateDropMarker.h"
#include "ui/tutorial/TutorialTemplates.h"

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::gui::RectTransform;
using platform::math::Rect;
using platform::math::Vec2;
using platform::tween::TweenManager;

// Fills only the references that are still empty, so assigned parts stay and repeated calls are
// harmless. FocusObject and MakeFocusFullscreen call it too, which lets them work before Awake and
// pick up parts that appear later. `rectTransform` has to come first because the canvas is its
// parent; the dummy and the drop marker are searched for from the frame's parent object.
void TutorialFocus::FindParts()
{
    if (!rectTransform) rectTransform = GetComponent<RectTransform>();
    if (!canvas && rectTransform) canvas = Ref<RectTransform>(rectTransform->ParentRect());
    if (!invisiblePointerFocusButton) {
        invisiblePointerFocusButton = GetGameObject().GetComponentInChildren<InvisiblePointerFocusButton>(true);
    }
    if (!tutorialGlowAnimation)
        tutorialGlowAnimation = GetGameObject().GetComponentInChildren<TutorialGlowAnimation>(true);
    auto* parent = GetGameObject().Parent().Get();
    if (parent == nullptr) return;
    if (!dummyObject) {
        if (auto dummy = parent->Find(TutorialTemplates::DUMMY)) dummyObject = dummy->GetComponent<RectTransform>();
    }
    if (!plateDropMarker) plateDropMarker = parent->GetComponentInChildren<TutorialPlateDropMarker>(true);
}

void TutorialFocus::Awake()
{
    FindParts();
    // A tap in the frame presses the framed control.
    if (invisiblePointerFocusButton) {
        if (auto button = invisiblePointerFocusButton->GetComponent<platform::gui::Button>()) {
            button->onClick.AddListener(this, [this] { ClickOnFocusedObject(); });
        }
    }
}

void TutorialFocus::OnEnable()
{
    if (!Core::events) return;
    // The assignment replaces what was held and Add puts the second subscription beside it, so the
    // single Reset in OnDisable ends both.
    dragging = Core::events->Subscribe(EventSystems::Callback<&TutorialFocus::PlayerPlateStartDraggin>(this));
    dragging.Add(Core::events->Subscribe(EventSystems::Callback<&TutorialFocus::PlayerPlateStopDraggin>(this)));
}

void TutorialFocus::OnDisable()
{
    dragging.Reset();
}

void TutorialFocus::SetGlowVisible(bool visible)
{
    if (tutorialGlowAnimation) tutorialGlowAnimation->SetVisible(visible);
}

void TutorialFocus::FocusObject(Ref<GameObject> target, bool interactable, bool glowAnimation)
{
    FindParts();
    // The glow stays off while the frame travels; the callback at the end of the sequence sets it
    // as asked.
    SetGlowVisible(false);
    if (invisiblePointerFocusButton) {
        invisiblePointerFocusButton->GetGameObject().SetActive(interactable);
        if (interactable) invisiblePointerFocusButton->CurrentFocusedObject = target;
    }
    // A target framed without interaction is not remembered, so a later click or drag still refers
    // to the last interactable one. An interactable call with an empty target clears it.
    if (interactable) currentFocusedObject = target;
    if (!rectTransform || !canvas) return;

    const Vec2 size = canvas->Size();
    // The fallback for a missing target, target rectangle or dummy: an empty rectangle at the
    // centre, reached with duration 0. On a canvas of 1080 by 1920 that is the point 540, 960.
    Rect destination{size.x * 0.5f, size.y * 0.5f, 0.0f, 0.0f};
    float duration = 0.0f;
    const Ref<RectTransform> targetRect = target ? target->GetComponent<RectTransform>() : Ref<RectTransform>();
    if (targetRect && dummyObject) {
        // The result can lie outside the canvas, and the loops below shift x by whole canvas
        // widths. With a width of 1080, both 1180 and -980 become 100, while exactly 0 or 1080
        // stays as it is.
        destination = LayoutRectExtensions::ToCanvasSpace(*targetRect, *dummyObject);
        duration = FOCUS_ANIMATION_DURATION;
    }
    // A control on a neighbouring page of the pager lies a canvas width away.
    if (size.x > 0.0f) {
        while (destination.x < 0.0f) destination.x += size.x;
        while (destination.x > size.x) destination.x -= size.x;
    }

    auto& tweens = TweenManager::Current();
    Ref<RectTransform> frame = rectTransform;
    // The minimum offset goes to the lower left corner and the maximum offset to the upper right
    // one. A rectangle at 100, 200 that is 300 wide and 80 high ends with offsets 100, 200 and
    // 400, 280.
    auto lower = tweens.To<Vec2>(
        this, [frame] { return frame ? frame->OffsetMin() : Vec2{}; },
        [frame](Vec2 value) {
            if (frame) frame->SetOffsetMin(value);
        },
        Vec2{destination.x, destination.y}, duration);
    auto upper = tweens.To<Vec2>(
        this, [frame] { return frame ? frame->OffsetMax() : Vec2{}; },
        [frame](Vec2 value) {
            if (frame) frame->SetOffsetMax(value);
        },
        Vec2{destination.x + destination.width, destination.y + destination.height}, duration);
    // The member refers to the newest move only, and that is the one MakeFocusFullscreen kills.
    focusSequence = tweens.CreateSequence(this);
    focusSequence->Append(lower).Join(upper).AppendCallback([this, glowAnimation] { SetGlowVisible(glowAnimation); });
}

void TutorialFocus::MakeFocusFullscreen()
{
    FindParts();
    // The follow routine and the focus tween both write the frame's offsets. They are stopped
    // before the offsets are set, or they would pull the frame back off the full canvas.
    StopAllRoutines();
    if (focusSequence) focusSequence->Kill();
    if (rectTransform && canvas) {
        rectTransform->SetOffsetMin({0.0f, 0.0f});
        rectTransform->SetOffsetMax(canvas->Size());
    }
    SetGlowVisible(false);
    if (plateDropMarker) plateDropMarker->Animate();
}

void TutorialFocus::ClickOnFocusedObject()
{
    if (!currentFocusedObject) return;
    // Presses the first enabled click handler on the object or below it and then returns, so one
    // tap never triggers two handlers.
    for (const auto& component : currentFocusedObject->GetComponentsInChildren<platform::engine::Component>()) {
        if (!component || !component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<platform::gui::IPointerClickHandler*>(component.Get())) {
            // This event is built by hand with only `pointerPress` filled in, so handlers see
            // default values in its other fields.
            platform::gui::PointerEventData pointer;
            pointer.pointerPress = currentFocusedObject;
            handler->OnPointerClick(pointer);
            return;
        }
    }
}

void TutorialFocus::PlayerPlateStartDraggin(const EventSystems::PlayerPlateStartDraggin&)
{
    MakeFocusFullscreen();
}

void TutorialFocus::PlayerPlateStopDraggin(const EventSystems::PlayerPlateStopDraggin&)
{
    if (Core::tutorialManager && Core::tutorialManager->IsPlayerSubstitutionTutorialStep()) {
        // Stopping first keeps two quick drops from leaving two follow routines that both write
        // the frame.
        StopAllRoutines();
        StartRoutine(FollowPlateAnimated());
        if (plateDropMarker) plateDropMarker->GetGameObject().SetActive(false);
        return;
    }
    FocusObject(currentFocusedObject, true, true);
}

// Places the frame on the target again in each pass, without a tween, for as long as a focus move
// takes, 0.2 seconds. At 0.0625 seconds a frame that makes four passes, at 0, 0.0625, 0.125 and
// 0.1875, and the loop ends at 0.25. The closing FocusObject call settles the frame on the final
// position and turns the glow on.
platform::engine::Routine TutorialFocus::FollowPlateAnimated()
{
    float elapsed = 0.0f;
    while (elapsed < FOCUS_ANIMATION_DURATION) {
        // Fetched anew in each pass because the target can vanish or change during the wait. A
        // pass without a target moves nothing, but its time still counts, so the loop ends either
        // way.
        const Ref<RectTransform> target
            = currentFocusedObject ? currentFocusedObject->GetComponent<RectTransform>() : Ref<RectTransform>();
        if (target && dummyObject && rectTransform) {
            const Rect at = LayoutRectExtensions::ToCanvasSpace(*target, *dummyObject);
            rectTransform->SetOffsetMin({at.x, at.y});
            rectTransform->SetOffsetMax({at.x + at.width, at.y + at.height});
        }
        co_await platform::engine::NextFrame();
        elapsed += platform::engine::Application::Current().GetTime().DeltaTime();
    }
    FocusObject(currentFocusedObject, true, true);
}
