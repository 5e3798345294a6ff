/*
 * Lowers the top anchor of its rectangle once, at start, by the top bar plus the unsafe band.
 */
#include "ui/navigation/SnapBelowTopBarSafeScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "ui/navigation/SafeScreen.h"

void SnapBelowTopBarSafeScreen::Start()
{
    if (!ownRect) ownRect = GetComponent<platform::gui::RectTransform>();
    UpdateUI(GetSafeArea());
}

platform::math::Rect SnapBelowTopBarSafeScreen::GetSafeArea() const
{
    return SafeScreen::GetSafeArea();
}

void SnapBelowTopBarSafeScreen::UpdateUI(const platform::math::Rect& safeArea)
{
    if (!ownRect) return;
    const float top = SafeScreen::UnsafeTop(safeArea, GetGameObject());
    const platform::math::Vec2 anchor = ownRect->AnchorMax();
    // Anchors are fractions of the parent's height: with no unsafe band, 1 - 85 / 1920 is about
    // 0.956. The horizontal anchor is kept.
    ownRect->SetAnchorMax({anchor.x, 1.0f - (top + SafeScreen::TOP_BAR_HEIGHT) / SafeScreen::REFERENCE_HEIGHT});
}
