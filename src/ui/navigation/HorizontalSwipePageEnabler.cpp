/*
 * Keeps a pager page visible only while it is near the current one. Awake finds or adds the canvas
 * group and subscribes to the pager; Start then applies the pager's current page through the same
 * handler that later changes use.
 */
#include "ui/navigation/HorizontalSwipePageEnabler.h"

#include "core/util/VisibilityExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/HorizontalScrollSnap.h"

#include <cstdlib>

void HorizontalSwipePageEnabler::Awake()
{
    canvasGroup = GetComponent<platform::gui::CanvasGroup>();
    if (!canvasGroup)
        canvasGroup = platform::engine::Ref<platform::gui::CanvasGroup>(
            &GetGameObject().AddComponent<platform::gui::CanvasGroup>());
    if (!horizontalScrollSnap)
        horizontalScrollSnap = GetGameObject().GetComponentInParent<platform::gui::HorizontalScrollSnap>();
    if (horizontalScrollSnap) {
        horizontalScrollSnap->onSelectionPageChanged.AddListener(
            this, [this](int page) { OnSwipeNavigationPageChanged(page); });
    }
}

void HorizontalSwipePageEnabler::Start()
{
    // The pager's first page is not a change; the pages still have to match it.
    if (horizontalScrollSnap) OnSwipeNavigationPageChanged(horizontalScrollSnap->CurrentPage());
}

void HorizontalSwipePageEnabler::OnSwipeNavigationPageChanged(int page)
{
    // Neighbours stay visible so a swipe reveals a drawn page: with pageNumber 2, pages 1, 2 and 3
    // show it, 0 and 4 hide it.
    if (canvasGroup) VisibilityExtension::SetVisible(*canvasGroup, std::abs(page - pageNumber) <= 1);
}
