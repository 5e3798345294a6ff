#pragma once

namespace platform::gui {

struct PointerEventData;

// A component that takes a mouse wheel's turn when the pointer is over its object or below;
// the pointer's scrollDelta says how far the content under it should move.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& pointer) = 0;
};

} // namespace platform::gui
