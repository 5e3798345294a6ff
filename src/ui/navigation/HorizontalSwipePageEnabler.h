#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class CanvasGroup;
class HorizontalScrollSnap;
} // namespace platform::gui

// On a page of the main pager: the page is drawn only while it is the current page or next to it.
class HorizontalSwipePageEnabler : public platform::engine::Component {
public:
    int pageNumber = 0;
    // The pager above the page when empty.
    platform::engine::Ref<platform::gui::HorizontalScrollSnap> horizontalScrollSnap;
    platform::engine::Ref<platform::gui::CanvasGroup> canvasGroup;

    void OnSwipeNavigationPageChanged(int page);

protected:
    void Awake() override;
    void Start() override;
};
