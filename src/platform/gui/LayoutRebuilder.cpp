/*
 * Runs fitters and layout groups down a tree until the rectangles stop changing, and answers what
 * size an object wishes for. Stability is judged by a change counter in the shared UiState,
 * compared before and after a pass. Groups reach back into ItemFor for their children's wishes, so
 * measuring goes up from the leaves while placing goes down from the root.
 */
#include "platform/gui/LayoutRebuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/UiState.h"

namespace platform::gui {

namespace {

// A pass that keeps changing sizes (a fitter fighting a group) stops here.
constexpr int MAX_PASSES = 4;

// The fitter goes before the group so that the group arranges children in the fitted size, and
// children follow because their parent may just have resized them. An inactive object ends the
// walk for its whole subtree; a disabled fitter or group is only skipped itself.
void Pass(engine::GameObject& object)
{
    if (!object.ActiveSelf()) return;
    if (auto fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) fitter->Apply();
    if (auto group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) group->SetLayout();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (auto child = object.GetChild(i)) Pass(*child);
    }
}

// A layout settled by its first pass still takes a second, which finds the counter unchanged and
// stops the loop.
void RunPasses(engine::GameObject& root)
{
    for (int i = 0; i < MAX_PASSES; ++i) {
        const std::uint64_t before = UiState::Current().rectChanges;
        Pass(root);
        if (UiState::Current().rectChanges == before) break;
    }
}

} // namespace

// Works from this object down; its parents are not laid out again and canvas scales are not
// refreshed.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root)
{
    RunPasses(root.GetGameObject());
}

void LayoutRebuilder::RebuildAll()
{
    // Scale changes are applied to the canvases before the first pass, so the layout works with
    // the new scale.
    for (Canvas* canvas : UiState::Current().canvases) canvas->ApplyScaleChange();
    for (Canvas* canvas : Canvas::DrawOrder()) RunPasses(canvas->GetGameObject());
}

// The first enabled source wins: group, then label, then scroll view. What the source does not
// supply stays zero, so a label has no minimum or flexible size of its own. The current size is
// the rectangle's, whatever the source.
LayoutItem LayoutRebuilder::ItemFor(const engine::GameObject& object)
{
    LayoutItem item;
    if (auto rect = object.GetComponent<RectTransform>()) item.current = rect->Size();
    if (auto group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) {
        LayoutItem measured = group->MeasureSelf();
        item.min = measured.min;
        item.preferred = measured.preferred;
        item.flexible = measured.flexible;
    } else if (auto label = object.GetComponent<Label>(); label && label->Enabled()) {
        item.preferred = label->PreferredSize();
        // Wrapped text asks for the height of its lines at the width it has.
        if (label->wrap && item.current.x > 0.0f) item.preferred.y = label->PreferredHeight(item.current.x);
    } else if (auto scroll = object.GetComponent<ScrollView>(); scroll && scroll->Enabled() && scroll->content) {
        // As much room as its content; given less, it scrolls.
        item.preferred = ItemFor(scroll->content->GetGameObject()).preferred;
    }
    // Overrides come last and replace single values; zero counts as an override, only negatives
    // are passed over. A label preferring 120 by 30 with a preferredWidth of 200 answers 200 by
    // 30: the height was measured at the current width, and a later pass measures again once the
    // width has changed.
    if (auto element = object.GetComponent<LayoutElement>(); element && element->Enabled()) {
        auto over = [](float value, float& into) {
            if (value >= 0.0f) into = value;
        };
        over(element->minWidth, item.min.x);
        over(element->minHeight, item.min.y);
        over(element->preferredWidth, item.preferred.x);
        over(element->preferredHeight, item.preferred.y);
        over(element->flexibleWidth, item.flexible.x);
        over(element->flexibleHeight, item.flexible.y);
    }
    return item;
}

} // namespace platform::gui
