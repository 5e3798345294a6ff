#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <memory>

namespace platform::engine {
class GameObject;
}

namespace platform::gui {
class RectTransform;
}

namespace platform::tween {
class Sequence;
}

namespace EventSystems {
struct PlayerPlateStartDraggin;
struct PlayerPlateStopDraggin;
} // namespace EventSystems

class InvisiblePointerFocusButton;
class TutorialGlowAnimation;
class TutorialPlateDropMarker;

// The focus frame: a hole in the tutorial's dimmed overlay that moves and resizes onto the
// control the current step is about, glows once it has arrived and, through its touch area,
// lets the player use that control. Its corners are canvas coordinates from the lower left.
class TutorialFocus : public platform::engine::Component {
public:
    static constexpr float FOCUS_ANIMATION_DURATION = 0.2f;

    platform::engine::Ref<platform::gui::RectTransform> canvas;
    platform::engine::Ref<TutorialPlateDropMarker> plateDropMarker;
    platform::engine::Ref<platform::gui::RectTransform> dummyObject;
    platform::engine::Ref<InvisiblePointerFocusButton> invisiblePointerFocusButton;
    platform::engine::Ref<TutorialGlowAnimation> tutorialGlowAnimation;

    // No target closes the frame at once onto an empty rectangle at the canvas centre. A frame
    // move still running is not stopped: each runs to its end.
    void FocusObject(platform::engine::Ref<platform::engine::GameObject> target, bool interactable, bool glowAnimation);
    void MakeFocusFullscreen();
    // A press of the framed control, as if it were tapped.
    void ClickOnFocusedObject();
    platform::engine::Ref<platform::engine::GameObject> CurrentFocusedObject() const { return currentFocusedObject; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindParts();
    void PlayerPlateStartDraggin(const EventSystems::PlayerPlateStartDraggin& event);
    void PlayerPlateStopDraggin(const EventSystems::PlayerPlateStopDraggin& event);
    void SetGlowVisible(bool visible);
    platform::engine::Routine FollowPlateAnimated();

    platform::engine::Ref<platform::gui::RectTransform> rectTransform;
    platform::engine::Ref<platform::engine::GameObject> currentFocusedObject;
    std::shared_ptr<platform::tween::Sequence> focusSequence;
    // The plate drags, while enabled.
    EventSystems::Subscription dragging;
};
