#include "platform/gui/UiWalker.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Mask.h"

namespace platform::gui {

namespace {

// The first live component of its type, found without making a reference to it.
template <typename T>
T* First(const engine::GameObject& object)
{
    T* found = nullptr;
    object.VisitComponents<T>([&found](T& component) {
        found = &component;
        return false;
    });
    return found;
}

} // namespace

void UiWalker::WalkAll()
{
    for (Canvas* canvas : Canvas::DrawOrder()) Walk(*canvas);
}

void UiWalker::Walk(Canvas& canvas)
{
    alpha = 1.0f;
    blocksRaycasts = true;
    // Groups above the canvas still count: a canvas inside a faded panel fades too.
    if (auto parent = canvas.GetGameObject().Parent()) {
        CanvasGroup::Effect above = CanvasGroup::On(*parent);
        alpha = above.alpha;
        blocksRaycasts = above.blocksRaycasts;
    }
    WalkObject(canvas.GetGameObject(), canvas);
}

void UiWalker::WalkObject(engine::GameObject& object, const Canvas& canvas)
{
    if (!object.ActiveSelf()) return;
    if (const Canvas* nested = First<Canvas>(object)) {
        if (nested != &canvas && nested->Enabled() && nested->IsRoot()) return;
    }

    float savedAlpha = alpha;
    bool savedBlocks = blocksRaycasts;
    // Visited in place, making no lists: every object on the screen is walked twice a frame.
    object.VisitComponents<CanvasGroup>([this](const CanvasGroup& group) {
        if (!group.Enabled()) return true;
        alpha = group.ignoreParentGroups ? group.alpha : alpha * group.alpha;
        blocksRaycasts = (group.ignoreParentGroups || blocksRaycasts) && group.blocksRaycasts;
        return true;
    });
    if (Wanted()) {
        Mask* mask = First<Mask>(object);
        const bool masking = mask && mask->Enabled();
        object.VisitComponents<Graphic>([this, masking](Graphic& graphic) {
            if (graphic.Enabled()) Visit(graphic, masking);
            return true;
        });
        if (masking) EnterMask(*mask);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            if (auto child = object.GetChild(i)) WalkObject(*child, canvas);
        }
        if (masking) LeaveMask(*mask);
    }
    alpha = savedAlpha;
    blocksRaycasts = savedBlocks;
}

} // namespace platform::gui
