#pragma once

namespace platform::gui {

struct PointerEventData;

// A component that takes this pointer event when the pointer's target is its object or below.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& pointer) = 0;
};

} // namespace platform::gui
