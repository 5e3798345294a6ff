/*
 * Shared groundwork for layout groups: choosing the children to arrange, gathering their size
 * wishes, and writing a computed box back into a child's anchors, size and position.
 */
#include "platform/gui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"

namespace platform::gui {

// Keeps child order. A disabled layout element is disregarded, so its ignoreLayout flag has no
// effect.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> children;
    const engine::GameObject& self = GetGameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        auto child = self.GetChild(i);
        if (!child || !child->ActiveSelf()) continue;
        auto rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        auto element = child->GetComponent<LayoutElement>();
        if (element && element->Enabled() && element->ignoreLayout) continue;
        children.push_back(rect.Get());
    }
    return children;
}

// Item i belongs to child i, so callers can pair the two lists by index.
std::vector<LayoutItem> LayoutGroup::ChildItems(const std::vector<RectTransform*>& children) const
{
    std::vector<LayoutItem> items;
    items.reserve(children.size());
    for (RectTransform* child : children) items.push_back(LayoutRebuilder::ItemFor(child->GetGameObject()));
    return items;
}

// With both anchors on the parent's top-left corner, sizeDelta is the size itself. The position is
// that of the pivot, with y turned upwards: a box at (10, 20) sized 100 by 40 with a centred pivot
// lands at (60, -40). The child's pivot is kept.
void LayoutGroup::Place(RectTransform& child, const math::Rect& box)
{
    RectSpec spec = child.Spec();
    spec.anchorMin = {0.0f, 1.0f};
    spec.anchorMax = {0.0f, 1.0f};
    spec.sizeDelta = box.Size();
    spec.anchoredPosition = {box.x + box.width * spec.pivot.x, -(box.y + box.height * (1.0f - spec.pivot.y))};
    child.SetSpec(spec);
}

} // namespace platform::gui
