/*
 * Feeds the children's wishes to LinearLayout and places each child in its box. Boxes pair with
 * children by index, so ChildItems must keep their order.
 */
#include "platform/gui/LinearLayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"

namespace platform::gui {

void LinearLayoutGroup::SetLayout()
{
    auto children = LayoutChildren();
    auto items = ChildItems(children);
    auto boxes = Arrange(items, GetComponent<RectTransform>()->Size());
    for (std::size_t i = 0; i < children.size(); ++i) Place(*children[i], boxes[i]);
}

LayoutItem LinearLayoutGroup::MeasureSelf()
{
    return Measure(ChildItems(LayoutChildren()));
}

} // namespace platform::gui
