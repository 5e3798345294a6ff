/*
 * Applies GridLayout's arithmetic to the children: each takes the box with its own index, and the
 * measured height depends on the width the rectangle has at that moment.
 */
#include "platform/gui/GridLayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"

namespace platform::gui {

void GridLayoutGroup::SetLayout()
{
    auto children = LayoutChildren();
    auto boxes = Arrange(int(children.size()), GetComponent<RectTransform>()->Size());
    for (std::size_t i = 0; i < children.size(); ++i) Place(*children[i], boxes[i]);
}

LayoutItem GridLayoutGroup::MeasureSelf()
{
    return Measure(int(LayoutChildren().size()), GetComponent<RectTransform>()->Size().x);
}

} // namespace platform::gui
