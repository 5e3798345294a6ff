#include "platform/gui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"

namespace platform::gui {

RectTransform* Graphic::Rect() const
{
    return GetComponent<RectTransform>().Get();
}

} // namespace platform::gui
