/*
 * Copies, pads and rescales rectangles. CloneTo is CloneFrom with the roles swapped, so a change
 * to what is copied belongs in CloneFrom alone.
 */
#include "core/util/RectExtensions.h"

#include "platform/gui/RectTransform.h"

using platform::math::Rect;

void RectExtensions::CloneFrom(
    platform::gui::RectTransform& thisTransform, const platform::gui::RectTransform& originTransform)
{
    thisTransform.SetSpec(originTransform.Spec());
    thisTransform.SetLocalRotation(originTransform.LocalRotation());
    thisTransform.SetLocalScale(originTransform.LocalScale());
}

void RectExtensions::CloneTo(
    const platform::gui::RectTransform& thisTransform, platform::gui::RectTransform& destinationTransform)
{
    CloneFrom(destinationTransform, thisTransform);
}

void RectExtensions::SetPadding(
    platform::gui::RectTransform& thisTransform, float left, float up, float right, float down)
{
    // Offsets point right and up from the anchors, so the right and upper paddings are negated to
    // move those edges inward, while left and down are used as they are.
    thisTransform.SetOffsetMax({-right, -up});
    thisTransform.SetOffsetMin({left, down});
}

Rect RectExtensions::ReScaleRect(const Rect& boxRect, const platform::gui::RectTransform& canvasTransform)
{
    // Neither scale component may be zero. With scale 2, a box at x 100 of width 200 gets edges 50
    // and 150, so its width becomes 100.
    const auto scale = canvasTransform.LocalScale();
    const float left = boxRect.x / scale.x;
    const float right = (boxRect.x + boxRect.width) / scale.x;
    const float bottom = boxRect.y / scale.y;
    const float top = (boxRect.y + boxRect.height) / scale.y;
    return Rect::FromMinMax({left, bottom}, {right, top});
}
