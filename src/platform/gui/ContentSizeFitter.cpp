/*
 * Resizes a rectangle to the minimum or preferred size of its content, separately for each axis.
 */
#include "platform/gui/ContentSizeFitter.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"

namespace platform::gui {

void ContentSizeFitter::Apply()
{
    auto rect = GetComponent<RectTransform>();
    if (!rect) return;
    LayoutItem item = LayoutRebuilder::ItemFor(GetGameObject());
    RectTransform* parent = rect->ParentRect();
    const Fit fits[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (fits[axis] == Fit::UNCONSTRAINED) continue;
        float size = fits[axis] == Fit::MIN_SIZE ? item.min[axis] : std::max(item.preferred[axis], item.min[axis]);
        // A negative margin or a missing parent means no cap. In a parent 300 wide with a margin
        // of 40, a size of 400 becomes 260; the cap may go below the content's minimum, but not
        // below zero.
        if (parentMargin[axis] >= 0.0f && parent)
            size = std::min(size, std::max(parent->Size()[axis] - parentMargin[axis], 0.0f));
        if (rect->Size()[axis] != size) rect->SetSizeWithCurrentAnchors(axis, size);
    }
}

} // namespace platform::gui
