/*
 * Turns pointer events into lifting, moving, dropping, tapping and selecting a plate, with one
 * static holder that lets a single plate own the gesture. A press claims the holder and, in drag
 * mode, starts the wait that ends in the lift; later moves either carry the plate or go to the
 * parent. When a drag is released, OnPointerUp starts putting the plate down and OnEndDrag then
 * runs the drop checks and frees the holder. The dragging flag outlives the gesture, because it is
 * cleared only when the plate has scaled back.
 */
#include "squad/plates/PlayerPlateStateBehavior.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineWait.h"
#include "platform/engine/Time.h"
#include "platform/gui/PointerEventData.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"
#include "squad/dragging/PropagateDragsToParent.h"
#include "squad/plates/PitchTemplates.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/plates/PlayerPlateManager.h"

#include <cmath>

using platform::engine::Ref;
using platform::math::Vec2;

namespace {

Ref<PlayerPlateStateBehavior>& Holder()
{
    // Shared by all plates. A plate destroyed in mid-gesture leaves an empty reference, so the
    // next press can claim it.
    static Ref<PlayerPlateStateBehavior> holder;
    return holder;
}

} // namespace

Ref<PlayerPlateStateBehavior> PlayerPlateStateBehavior::GestureOwner()
{
    return Holder();
}

void PlayerPlateStateBehavior::Awake()
{
    controller = GetComponent<PlayerPlateController>();
    rect = GetComponent<platform::gui::RectTransform>();
    propagateDragsToParent = GetComponent<PropagateDragsToParent>();
    CurrentState = State::NONE;
    // An overlay that is already assigned wins over the lookup by name.
    if (!unselectedOverlay) unselectedOverlay = GetGameObject().Find(PitchTemplates::PLATE_UNSELECTED);
    if (unselectedOverlay) unselectedOverlay->SetActive(false);
}

void PlayerPlateStateBehavior::OnEnable()
{
    // This goes through Select without sound, so a plate that is not blocked comes on undimmed and
    // announces itself as selected.
    SetInteractable(true);
    UpdateInteractable();
    poolUpdated = Core::events->Subscribe(EventSystems::EventCallback<EventSystems::PlayerPlatesPoolUpdated>::Calling(
        [this] {
            // After a refill the plate may carry another player, so the gesture, the drag flags
            // and the scale of the old one are cleared.
            DropGesture();
            isDraggin = false;
            puttingDown = false;
            if (rect) rect->SetLocalScale({1.0f, 1.0f});
        },
        this));
}

void PlayerPlateStateBehavior::OnDisable()
{
    poolUpdated.Reset();
    // Switched off or destroyed while lifted: the plate is put down, so the areas fade out.
    if (isDraggin && !puttingDown) {
        // A plate already being put down skips this block, as StopDraggin has sent its stop event.
        // The scale is set at once, without a tween.
        if (hideWhileDragging) hideWhileDragging->SetActive(true);
        if (Core::events) Core::events->Trigger(EventSystems::PlayerPlateStopDraggin{GetPlayerModel()});
        if (rect) rect->SetLocalScale({1.0f, 1.0f});
        isDraggin = false;
    }
    DropGesture();
    SetInteractable(false);
}

void PlayerPlateStateBehavior::DropGesture()
{
    // Cancels a lift still waiting for its delay. The flags isDraggin and puttingDown are left
    // alone, because the scale back may run on after the gesture.
    StopAllRoutines();
    liftPending = false;
    liftedThisGesture = false;
    pointerOverPlate = false;
    gesturePointer = -1;
    // Only the owner frees the holder, so switching off one plate does not end the gesture of
    // another.
    if (Holder().Get() == this) Holder() = {};
}

std::shared_ptr<PlayerModel> PlayerPlateStateBehavior::GetPlayerModel() const
{
    return controller ? controller->GetPlayerModel() : nullptr;
}

void PlayerPlateStateBehavior::SetInteractable(bool value)
{
    // Stored before the calls below, since Select refuses while the flag is false. Setting true
    // again also reselects a plate that was unselected.
    interactable = value;
    if (value) {
        Select(false);
    } else {
        Unselect(false);
    }
}

void PlayerPlateStateBehavior::UpdateInteractable()
{
    // Outside a live match every bound plate takes input.
    if (GetPlayerModel()) SetInteractable(true);
}

void PlayerPlateStateBehavior::SetBehaviourType(BehaviourType newType)
{
    // Stored before Select, which would still refuse if the plate came from BLOCKED.
    behaviourType = newType;
    if (!controller) return;
    if (newType == BehaviourType::DRAG_AND_DROP) {
        controller->ConfigureStatus();
        Select(false);
    } else if (newType == BehaviourType::SELECT_UNSELECT) {
        // A false result blocks the plate instead. Neither the state nor the overlay changes here,
        // so a plate coming from drag mode normally enters select mode as selected.
        if (!controller->HideStatusIcons()) behaviourType = BehaviourType::BLOCKED;
    }
}

void PlayerPlateStateBehavior::Select(bool playSound)
{
    if (behaviourType == BehaviourType::BLOCKED || !interactable) return;
    CurrentState = State::SELECTED;
    if (unselectedOverlay) unselectedOverlay->SetActive(false);
    if (Core::events) Core::events->Trigger(EventSystems::PlayerPlateSelected{Ref<PlayerPlateStateBehavior>(this)});
    if (playSound) SoundManager::PlayIfSet(selectSound);
}

void PlayerPlateStateBehavior::Unselect(bool playSound)
{
    // Unlike Select this has no guard, which lets SetInteractable(false) work after the flag is
    // already down.
    if (playSound) SoundManager::PlayIfSet(unselectSound);
    CurrentState = State::UNSELECTED;
    // Dimmed only where selection means something: in select mode, and on the plates it blocks.
    if (unselectedOverlay) unselectedOverlay->SetActive(behaviourType != BehaviourType::DRAG_AND_DROP);
    if (Core::events) Core::events->Trigger(EventSystems::PlayerPlateUnselected{Ref<PlayerPlateStateBehavior>(this)});
}

bool PlayerPlateStateBehavior::OwnsPointer(const platform::gui::PointerEventData& pointer) const
{
    // Both halves are needed: the id rules out a second finger on the same plate, the holder a
    // plate whose gesture has been dropped.
    return gesturePointer == pointer.pointerId && Holder().Get() == this;
}

bool PlayerPlateStateBehavior::Project(Vec2 screen, Vec2& point) const
{
    if (!rect) return false;
    const auto* container = rect->ParentRect();
    if (container == nullptr) return false;
    Vec2 local;
    if (!container->ScreenPointToLocal(screen, local)) return false;
    const auto bounds = container->GetRect();
    // Shifts the origin to the container's corner. With a 400 by 600 container whose rect starts
    // at (-200, -300), the local point (50, -100) becomes (250, 200). On a false return the point
    // is left untouched.
    point = {local.x - bounds.x, local.y - bounds.y};
    return true;
}

Vec2 PlayerPlateStateBehavior::PlateCentre() const
{
    const Vec2 at = rect->AnchoredPosition();
    const Vec2 size = rect->Size();
    const Vec2 pivot = rect->Pivot();
    // The anchored position is that of the pivot, so the centre is offset by what the pivot lacks
    // to 0.5: at x 100, width 80 and pivot 0 it is 140. The caller must have checked rect.
    return {at.x + (0.5f - pivot.x) * size.x, at.y + (0.5f - pivot.y) * size.y};
}

float PlayerPlateStateBehavior::GetDistanceDragged(const platform::gui::PointerEventData& pointer) const
{
    Vec2 point;
    if (!Project(pointer.position, point)) return 0.0f;
    // Measured from the plate's centre at the press, not from the finger's first point, so a press
    // near the edge starts with some distance. A failed projection returns 0 and reads as no
    // movement.
    return std::hypot(point.x - initialPlatePosition.x, point.y - initialPlatePosition.y);
}

void PlayerPlateStateBehavior::OnPointerDown(platform::gui::PointerEventData& pointer)
{
    if (!interactable || !rect) return;
    // One gesture at a time across all plates: a second finger presses nothing.
    if (Holder() && Holder().Get() != this) return;
    // A second finger on the plate that owns the gesture must not take it over.
    if (Holder().Get() == this && gesturePointer != pointer.pointerId) return;
    Holder() = Ref<PlayerPlateStateBehavior>(this);
    gesturePointer = pointer.pointerId;
    initialPlatePosition = PlateCentre();
    pointerOverPlate = true;
    liftedThisGesture = false;
    // Unscaled time keeps the tap limit independent of the time scale.
    startDraggiTimestamp = platform::engine::Time::Current().UnscaledTime();
    if (behaviourType == BehaviourType::DRAG_AND_DROP) {
        // Any earlier wait is stopped so that one press leads to one lift at most.
        StopAllRoutines();
        liftPending = true;
        StartRoutine(StartDraggin());
    }
}

platform::engine::Routine PlayerPlateStateBehavior::StartDraggin()
{
    // With the default values a release before 150 ms can be a tap and the lift comes at 350 ms; a
    // release in between does neither.
    co_await platform::engine::WaitForSeconds(delayTimeForDraggin);
    liftPending = false;
    Lift();
}

void PlayerPlateStateBehavior::Lift()
{
    if (!controller || !GetPlayerModel()) return;
    // Has to run before the plate starts to follow the finger.
    controller->CalculateBeforeDragPosition();
    Core::events->Trigger(EventSystems::PlayerPlateStartDraggin{GetPlayerModel()});
    SoundManager::PlayIfSet(startDraggingSound);
    isDraggin = true;
    puttingDown = false;
    liftedThisGesture = true;
    // Draws the lifted plate over the others until ReorderPlatesByPosition gives it a place by
    // height again.
    GetGameObject().SetAsLastSibling();
    ScaleTo(PLATE_MAX_SCALE, false);
    if (hideWhileDragging) hideWhileDragging->SetActive(false);
}

void PlayerPlateStateBehavior::ScaleTo(float scale, bool clearDragOnEnd)
{
    if (!rect) return;
    // The tween holds its own reference and tests it, as the rect may be destroyed while the scale
    // runs.
    auto target = rect;
    auto tween = platform::tween::TweenManager::Current().To<float>(
        this, [target] { return target ? target->LocalScale().x : 1.0f; },
        [target](float s) {
            if (target) target->SetLocalScale({s, s});
        },
        scale, TWEEN_DURATION);
    if (clearDragOnEnd) {
        // Only the scale back to normal clears the flags, so IsDraggin stays true until it
        // completes.
        tween->OnComplete(platform::engine::BindToOwner(this, [this] {
            isDraggin = false;
            puttingDown = false;
        }));
    }
}

void PlayerPlateStateBehavior::OnBeginDrag(platform::gui::PointerEventData& pointer)
{
    if (!interactable || !OwnsPointer(pointer)) return;
    // Gripped where the finger pressed: the drag only begins once it has moved a little.
    Vec2 point;
    if (Project(pointer.pressPosition, point)) {
        const Vec2 at = rect->AnchoredPosition();
        // Keeps the gripped spot under the finger. A plate at (100, 100) pressed at (120, 90)
        // gives (20, -10), and a finger at (220, 190) later puts the plate at (200, 200).
        initialTouchOffset = {point.x - at.x, point.y - at.y};
    }
    // The parent hears of each owned drag at its start, because whether it becomes a scroll is
    // only decided in OnDrag.
    if (propagateDragsToParent) propagateDragsToParent->PropagateBeginDrag(pointer);
}

void PlayerPlateStateBehavior::OnDrag(platform::gui::PointerEventData& pointer)
{
    if (!interactable || !OwnsPointer(pointer)) return;
    Vec2 point;
    const bool projects = Project(pointer.position, point);
    // The second test matters when a plate is pressed again while it still scales back: isDraggin
    // is true, but this gesture has not lifted it yet.
    if (!isDraggin || !liftedThisGesture) {
        if (pointerOverPlate && projects) {
            // Within half a plate's width of the centre, 40 units for a width of 80, moves are
            // swallowed and the wait for the lift goes on. Beyond it the wait is cancelled and the
            // rest of the drag belongs to the parent.
            if (GetDistanceDragged(pointer) < rect->Size().x * 0.5f) return;
            StopAllRoutines();
            liftPending = false;
            pointerOverPlate = false;
        }
        if (propagateDragsToParent) propagateDragsToParent->PropagateOnDrag(pointer);
        return;
    }
    if (!projects) return;
    rect->SetAnchoredPosition({point.x - initialTouchOffset.x, point.y - initialTouchOffset.y});
    if (controller) controller->TrackWhatLiesUnder();
}

void PlayerPlateStateBehavior::OnEndDrag(platform::gui::PointerEventData& pointer)
{
    if (!OwnsPointer(pointer)) return;
    // Read now because DropGesture clears the flag; the drop checks likewise need
    // liftedThisGesture before it is reset.
    const bool forward = !pointerOverPlate;
    if (interactable && behaviourType == BehaviourType::DRAG_AND_DROP && liftedThisGesture && controller) {
        controller->OnPlateDropChecks();
    }
    // Usually does nothing, since OnPointerUp has already started putting the plate down.
    StopDraggin();
    DropGesture();
    if (forward && propagateDragsToParent) propagateDragsToParent->PropagateEndDrag(pointer);
}

void PlayerPlateStateBehavior::OnPointerUp(platform::gui::PointerEventData& pointer)
{
    if (!OwnsPointer(pointer)) return;
    if (!interactable) {
        // While a drag is under way the gesture is kept, or OnEndDrag would no longer own the
        // pointer and would return early.
        if (!pointer.dragging) DropGesture();
        return;
    }
    if (behaviourType == BehaviourType::SELECT_UNSELECT) {
        // No time limit applies here: a release toggles the plate unless the drag has strayed from
        // it.
        if (!isDraggin && pointerOverPlate) {
            if (CurrentState == State::UNSELECTED) {
                Select(true);
            } else {
                Unselect(true);
            }
        }
        if (!pointer.dragging) DropGesture();
        return;
    }
    if (behaviourType != BehaviourType::DRAG_AND_DROP) {
        if (!pointer.dragging) DropGesture();
        return;
    }
    // Without this a quick tap would still lift the plate once the delay had passed.
    StopAllRoutines();
    liftPending = false;
    if (isDraggin) {
        // Put down; a drag under way runs its drop checks when it ends, right after this.
        if (Core::playerPlateManager && rect) Core::playerPlateManager->ReorderPlatesByPosition(*rect);
        StopDraggin();
    }
    if (pointerOverPlate && !liftedThisGesture) {
        const double elapsedMs = (platform::engine::Time::Current().UnscaledTime() - startDraggiTimestamp) * 1000.0;
        // With the defaults, 100 ms and 30 units from the centre count as a click; 200 ms, or
        // exactly 50 units, do not.
        if (elapsedMs < elapseTimeForClickInMilliseconds && GetDistanceDragged(pointer) < maxDragginDistanceToClick
            && controller) {
            controller->OnTinyDragDetectedAsAClick();
        }
    }
    // A drag under way ends in OnEndDrag, which closes the gesture.
    if (!pointer.dragging) DropGesture();
}

void PlayerPlateStateBehavior::StopDraggin()
{
    // A normal drop calls this twice, from OnPointerUp and from OnEndDrag; puttingDown lets the
    // event and the sound happen once.
    if (!interactable || !isDraggin || puttingDown) return;
    puttingDown = true;
    if (hideWhileDragging) hideWhileDragging->SetActive(true);
    Core::events->Trigger(EventSystems::PlayerPlateStopDraggin{GetPlayerModel()});
    SoundManager::PlayIfSet(stopDraggingSound);
    ScaleTo(1.0f, true);
}
