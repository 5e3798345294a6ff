#include "platform/gui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"

namespace platform::gui {

RectTransform* Graphic::Rect() const
{
    // Without a reference made and dropped: drawing asks this of every graphic, twice a frame.
    RectTransform* found = nullptr;
    GetGameObject().VisitComponents<RectTransform>([&found](RectTransform& rect) {
        found = &rect;
        return false;
    });
    return found;
}

} // namespace platform::gui
