#pragma once

namespace platform::gui {

struct PointerEventData;

// A component that takes this pointer event when the pointer's target is its object or below.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& pointer) = 0;
};

} // namespace platform::gui
