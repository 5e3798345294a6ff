/*
 * Measures widgets in world, screen and parent space. Sizes come from the transform's own
 * rectangle and positions from its world matrix or world quad. One method is not a pure query:
 * ToCanvasSpace moves and resizes the dummy it is given and reads the answer back from it.
 */
#include "core/util/LayoutRectExtensions.h"

#include "platform/gui/RectTransform.h"
#include "platform/render/Affine.h"
#include "platform/render/Quad.h"

#include <cmath>

using platform::math::Rect;
using platform::math::Vec2;

namespace {

// The lengths of the transformed unit axes give the scale without the rotation: turned by 90
// degrees at scale 2, the x axis becomes (0, 2), whose length is still 2. Mirroring is lost too,
// so the result is not negative.
Vec2 WorldScale(const platform::gui::RectTransform& transform)
{
    const auto& world = transform.LocalToWorld();
    const Vec2 x = world.ApplyVector({1.0F, 0.0F});
    const Vec2 y = world.ApplyVector({0.0F, 1.0F});
    return {std::hypot(x.x, x.y), std::hypot(y.x, y.y)};
}

} // namespace

Vec2 LayoutRectExtensions::GetUnscaledMeasures(const platform::gui::RectTransform& rectTransform)
{
    const Vec2 size = rectTransform.Size();
    const Vec2 scale = WorldScale(rectTransform);
    return {size.x * scale.x, size.y * scale.y};
}

Rect LayoutRectExtensions::ToCanvasSpace(
    const platform::gui::RectTransform& transform, platform::gui::RectTransform& dummy)
{
    // The pivot has to match, since the pivot points are what is laid over each other below.
    dummy.SetPivot(transform.Pivot());
    const Vec2 size = transform.Size();
    dummy.SetSizeWithCurrentAnchors(0, size.x);
    dummy.SetSizeWithCurrentAnchors(1, size.y);
    // The local origin of a rectangle is its pivot.
    const Vec2 pivotWorld = transform.LocalToWorld().Apply({0.0F, 0.0F});
    // With no parent, or when the point cannot be converted, dummy keeps its old position and only
    // pivot and size follow.
    if (const auto* parent = dummy.ParentRect()) {
        Vec2 pivotInParent;
        if (parent->ScreenPointToLocal(pivotWorld, pivotInParent)) {
            const Rect parentRect = parent->GetRect();
            // The anchored position counts from this point. In a parent with x -50 and width 100,
            // anchors 0 and 1 put it at 0.
            const Vec2 anchorMid = (dummy.AnchorMin() + dummy.AnchorMax()) * 0.5F;
            const Vec2 anchorPoint{
                parentRect.x + anchorMid.x * parentRect.width, parentRect.y + anchorMid.y * parentRect.height};
            dummy.SetAnchoredPosition(pivotInParent - anchorPoint);
        }
    }
    const Vec2 lower = dummy.OffsetMin();
    const Vec2 dummySize = dummy.Size();
    return {lower.x, lower.y, dummySize.x, dummySize.y};
}

Vec2 LayoutRectExtensions::GetCenterInWorldPosition(const platform::gui::RectTransform& thisTransform)
{
    // Halfway along both sides of the quad is the centre, wherever the pivot lies.
    return thisTransform.WorldQuad().At(0.5F, 0.5F);
}

Rect LayoutRectExtensions::ToScreenSpace(const platform::gui::RectTransform& transform)
{
    // Corner 0 is the lower left. The size beside it is unscaled.
    const Vec2 lowerLeft = transform.WorldQuad().corners[0];
    const Vec2 size = transform.Size();
    return {lowerLeft.x, lowerLeft.y, size.x, size.y};
}
