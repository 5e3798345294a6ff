#pragma once

#include <deque>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/IBeginDragHandler.h"
#include "platform/gui/IDragHandler.h"
#include "platform/gui/IEndDragHandler.h"
#include "platform/gui/Listeners.h"

namespace platform::gui {

class RectTransform;

// A snapping horizontal pager: the children of its "Content" child are full-width pages side by
// side, page 0 at the left. A drag moves them under the pointer; on release the pager settles on
// the neighbour when the drag passed half a page or was a flick, else back on the page it left.
class HorizontalScrollSnap : public engine::Component,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
public:
    // Found by name when empty.
    engine::Ref<RectTransform> content;
    int startingScreen = 0;
    // Pages per second the settling moves at most; it eases into place.
    float transitionSpeed = 7.5f;
    // A release this fast (page widths per second, over the last tenth of a second) turns the
    // page even short of half, once the drag covered `flickMinDistance` of a page.
    float flickSpeed = 1.2f;
    float flickMinDistance = 0.05f;
    // Drags turn the pages only while set; GoToScreen works either way.
    bool swipeEnabled = true;

    // The page settled on, or being settled on.
    Listeners<int> onSelectionPageChanged;
    Listeners<> onSelectionChangeStarted;
    Listeners<> onSelectionChangeEnded;

    int CurrentPage() const { return currentPage; }
    int PageCount() const;
    // Where the pages stand, in pages: 1.5 is half-way between pages 1 and 2.
    float Position() const { return position; }
    bool IsDragging() const { return dragging; }
    bool IsSettling() const { return !dragging && position != float(currentPage); }
    // Settles on `page` (clamped) from where the pages stand.
    void GoToScreen(int page);
    // Puts the pages on `page` at once.
    void JumpToScreen(int page);

    void OnBeginDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;
    void OnEndDrag(PointerEventData& pointer) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Sample {
        double time;
        float x;
    };

    float PageWidth() const;
    void Place();
    void Select(int page);

    int currentPage = 0;
    float position = 0.0f;
    bool dragging = false;
    float dragStartPosition = 0.0f;
    float pointerStartX = 0.0f;
    std::deque<Sample> samples;
    float placedPosition = -1.0f;
    float placedWidth = -1.0f;
};

} // namespace platform::gui
