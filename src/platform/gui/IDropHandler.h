#pragma once

namespace platform::gui {

struct PointerEventData;

// A component that takes this pointer event when the pointer's target is its object or below.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& pointer) = 0;
};

} // namespace platform::gui
