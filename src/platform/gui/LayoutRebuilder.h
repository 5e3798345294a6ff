#pragma once

#include "platform/gui/LayoutItem.h"

namespace platform::engine {
class GameObject;
}

namespace platform::gui {

class RectTransform;

// The layout pass: size fitters and layout groups, parents before children. It runs over every
// canvas before each frame is drawn, or at once over one tree when asked; a pass that changes
// nothing costs one walk of the tree.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    static void RebuildAll();
    // What one object asks of a layout group: measured from its own group or label, with its
    // layout element's overrides.
    static LayoutItem ItemFor(const engine::GameObject& object);
};

} // namespace platform::gui
