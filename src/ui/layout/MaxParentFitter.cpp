/*
 * Chooses between a centred panel of fixed width and one stretched across its parent. Start stores
 * both rectangles and Fit does the work once, shortly afterwards; a later change of the parent's
 * width needs another call to Fit.
 */
#include "ui/layout/MaxParentFitter.h"

#include "core/util/LayoutRectExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"

void MaxParentFitter::Start()
{
    ownRect = GetComponent<platform::gui::RectTransform>();
    parentRect = ownRect ? platform::engine::Ref<platform::gui::RectTransform>(ownRect->ParentRect()) : nullptr;
    platform::tween::TweenManager::Current().DelayedCall(*this, 0.001f, [this] { Fit(); });
}

void MaxParentFitter::Fit()
{
    // Without a RectTransform here or on the parent there is nothing to measure.
    if (!ownRect || !parentRect) return;
    const float parentWidth
        = dummy ? LayoutRectExtensions::ToCanvasSpace(*parentRect, *dummy).width : parentRect->GetRect().width;
    platform::math::Vec2 pivot = ownRect->Pivot();
    platform::math::Vec2 anchorMin = ownRect->AnchorMin();
    platform::math::Vec2 anchorMax = ownRect->AnchorMax();
    const platform::math::Vec2 offsetMin = ownRect->OffsetMin();
    const platform::math::Vec2 offsetMax = ownRect->OffsetMax();
    platform::math::Vec2 anchoredPosition = ownRect->AnchoredPosition();
    platform::math::Vec2 sizeDelta = ownRect->SizeDelta();
    if (fitHorizontally) {
        // With maxWidth 1000 and margins of 40 and 40, a parent 1200 wide gives 1080 < 1200 and
        // the panel is centred; at exactly 1080 it stretches.
        if (maxWidth + leftRightMargins.x + leftRightMargins.y < parentWidth) {
            pivot.x = anchorMin.x = anchorMax.x = 0.5f;
            anchoredPosition.x = 0.0f;
            sizeDelta.x = maxWidth;
        } else {
            anchorMin.x = 0.0f;
            anchorMax.x = 1.0f;
            pivot.x = 0.5f;
        }
    }
    // The anchored position and size delta go last: they settle the rectangle.
    ownRect->SetPivot(pivot);
    ownRect->SetAnchorMax(anchorMax);
    ownRect->SetAnchorMin(anchorMin);
    ownRect->SetOffsetMin(offsetMin);
    ownRect->SetOffsetMax(offsetMax);
    ownRect->SetAnchoredPosition(anchoredPosition);
    ownRect->SetSizeDelta(sizeDelta);
}
