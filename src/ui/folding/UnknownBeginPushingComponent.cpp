/*
 * Places the panel at given anchors and makes that place its folded pose.
 */
#include "ui/folding/UnknownBeginPushingComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"

void UnknownBeginPushingComponent::ConfigureStartPosition(
    platform::math::Vec2 anchorMin, platform::math::Vec2 anchorMax)
{
    if (auto rect = GetComponent<platform::gui::RectTransform>()) {
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
    }
    minAnchorsFolded = anchorMin;
    maxAnchorsFolded = anchorMax;
    // The existing tweens still aim at the old anchors, so the sequences are rebuilt; call this
    // before Unfold.
    InitSequences();
}
