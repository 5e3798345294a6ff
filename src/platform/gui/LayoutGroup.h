#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/gui/LayoutItem.h"
#include "platform/math/Rect.h"

namespace platform::gui {

class RectTransform;

// Places the active children of its object. Runs in the layout pass before drawing, or at
// once through LayoutRebuilder.
class LayoutGroup : public engine::Component {
public:
    virtual void SetLayout() = 0;
    // The group's own size wishes, from its children.
    virtual LayoutItem MeasureSelf() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    std::vector<LayoutItem> ChildItems(const std::vector<RectTransform*>& children) const;
    // `box` is measured from the top-left of this object's rectangle, y downwards.
    static void Place(RectTransform& child, const math::Rect& box);
};

} // namespace platform::gui
