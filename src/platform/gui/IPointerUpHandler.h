#pragma once

namespace platform::gui {

struct PointerEventData;

// A component that takes this pointer event when the pointer's target is its object or below.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& pointer) = 0;
};

} // namespace platform::gui
