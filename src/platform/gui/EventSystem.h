#pragma once

#include <map>

#include "platform/engine/Component.h"
#include "platform/gui/InputEvent.h"
#include "platform/gui/PointerEventData.h"

namespace platform::gui {

// Turns pointer and key input into widget events. The pointer's target is the topmost raycast
// target under it (canvas groups that do not block, masks and canvas order honoured); each
// event goes to the nearest object at or above the target that handles it. The most recently
// enabled event system is the one that receives input.
class EventSystem : public engine::Component {
public:
    // Pixels a pressed pointer moves before it starts a drag.
    float dragThreshold = 10.0f;

    static EventSystem* Current();
    // Hands the event to the current event system; dropped when there is none.
    static void Dispatch(const InputEvent& event);
    void Handle(const InputEvent& event);

    void PointerDown(int pointerId, math::Vec2 position);
    void PointerMove(int pointerId, math::Vec2 position);
    void PointerUp(int pointerId, math::Vec2 position);
    // A wheel's turn over `position`: to the nearest scroll handler at or above what is there.
    void Scroll(math::Vec2 position, math::Vec2 delta);

    static engine::Ref<engine::GameObject> Raycast(math::Vec2 screen);
    // The nearest object above `object` that takes drags: where a drag handler that does not
    // want a drag hands it, by setting it as the pointer's drag in its OnBeginDrag.
    static engine::Ref<engine::GameObject> DragHandlerAbove(const engine::GameObject& object);

    // With multi-touch off, a second finger is ignored while the first is down.
    static void SetMultiTouchEnabled(bool enabled);
    static bool MultiTouchEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<int, PointerEventData> pointers;
};

} // namespace platform::gui
