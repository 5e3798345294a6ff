/*
 * Reads the safe area once at start and adds its unsafe top band to the height of the bar's
 * rectangle.
 */
#include "ui/navigation/TopBarSafeScreenAdapter.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "ui/navigation/SafeScreen.h"

void TopBarSafeScreenAdapter::Start()
{
    if (!topBarRect) topBarRect = GetComponent<platform::gui::RectTransform>();
    UpdateUI(GetSafeArea());
}

platform::math::Rect TopBarSafeScreenAdapter::GetSafeArea() const
{
    return SafeScreen::GetSafeArea();
}

void TopBarSafeScreenAdapter::UpdateUI(const platform::math::Rect& safeArea)
{
    if (!topBarRect) return;
    const platform::math::Vec2 size = topBarRect->SizeDelta();
    // The band is added to the current height: 100 with a band of 40 becomes 140, and a further
    // call would add it again.
    topBarRect->SetSizeDelta({size.x, size.y + SafeScreen::UnsafeTop(safeArea, GetGameObject())});
}
