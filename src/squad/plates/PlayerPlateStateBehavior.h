#pragma once

#include "core/events/Subscription.h"
#include "core/sound/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/gui/IBeginDragHandler.h"
#include "platform/gui/IDragHandler.h"
#include "platform/gui/IEndDragHandler.h"
#include "platform/gui/IPointerDownHandler.h"
#include "platform/gui/IPointerUpHandler.h"
#include "platform/math/Vec2.h"

#include <memory>

class PlayerModel;
class PlayerPlateController;
class PropagateDragsToParent;
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class RectTransform;
}

// The pointer side of one plate: a press held still lifts it, a lifted plate follows the finger,
// a short tap opens the player; a move that leaves the plate before it lifted is the parent
// scroller's. In select mode taps select and unselect instead.
class PlayerPlateStateBehavior : public platform::engine::Component,
                                 public platform::gui::IPointerDownHandler,
                                 public platform::gui::IPointerUpHandler,
                                 public platform::gui::IBeginDragHandler,
                                 public platform::gui::IDragHandler,
                                 public platform::gui::IEndDragHandler {
public:
    enum class BehaviourType : int { BLOCKED = 0, SELECT_UNSELECT = 1, DRAG_AND_DROP = 2 };
    enum class State : int { NONE = 0, UNSELECTED = 1, SELECTED = 2 };

    static constexpr float PLATE_MAX_SCALE = 1.1f;
    static constexpr float TWEEN_DURATION = 0.2f;

    BehaviourType behaviourType = BehaviourType::DRAG_AND_DROP;
    State CurrentState = State::NONE;
    float delayTimeForDraggin = 0.35f;
    float elapseTimeForClickInMilliseconds = 150.0f;
    float maxDragginDistanceToClick = 50.0f;
    // Hidden while the plate is lifted.
    platform::engine::Ref<platform::engine::GameObject> hideWhileDragging;
    Sound startDraggingSound;
    Sound stopDraggingSound;
    Sound selectSound;
    Sound unselectSound;
    platform::engine::Ref<platform::engine::GameObject> unselectedOverlay;

    void SetBehaviourType(BehaviourType newType);
    void Select(bool playSound);
    void Unselect(bool playSound);
    void UpdateInteractable();
    bool IsDraggin() const { return isDraggin; }
    bool IsSelected() const
    {
        return behaviourType == BehaviourType::SELECT_UNSELECT && CurrentState == State::SELECTED;
    }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    void StopDraggin();
    std::shared_ptr<PlayerModel> GetPlayerModel() const;
    // The plate that holds the gesture under way, if any: a second finger leaves other plates alone.
    static platform::engine::Ref<PlayerPlateStateBehavior> GestureOwner();

    void OnPointerDown(platform::gui::PointerEventData& pointer) override;
    void OnPointerUp(platform::gui::PointerEventData& pointer) override;
    void OnBeginDrag(platform::gui::PointerEventData& pointer) override;
    void OnDrag(platform::gui::PointerEventData& pointer) override;
    void OnEndDrag(platform::gui::PointerEventData& pointer) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::engine::Routine StartDraggin();
    void Lift();
    // The pointer's point in the plates' container, from its lower-left corner.
    bool Project(platform::math::Vec2 screen, platform::math::Vec2& point) const;
    platform::math::Vec2 PlateCentre() const;
    float GetDistanceDragged(const platform::gui::PointerEventData& pointer) const;
    bool OwnsPointer(const platform::gui::PointerEventData& pointer) const;
    void ScaleTo(float scale, bool clearDragOnEnd);
    void DropGesture();

    platform::engine::Ref<PlayerPlateController> controller;
    platform::engine::Ref<platform::gui::RectTransform> rect;
    platform::engine::Ref<PropagateDragsToParent> propagateDragsToParent;
    bool interactable = true;
    bool isDraggin = false;
    // Put down, scaling back: the plate stays lifted until the scale ends.
    bool puttingDown = false;
    // Lifted during the gesture under way: only such a gesture ends in the drop checks.
    bool liftedThisGesture = false;
    bool pointerOverPlate = false;
    bool liftPending = false;
    int gesturePointer = -1;
    double startDraggiTimestamp = 0.0;
    platform::math::Vec2 initialPlatePosition{};
    platform::math::Vec2 initialTouchOffset{};
    EventSystems::Subscription poolUpdated;
};
