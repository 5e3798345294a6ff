/*
 * Shows a long list with views only for the rows near the viewport. ReloadData reads every row's
 * height from the data source into running start and end positions, then binds the visible range.
 * Scrolling and LateUpdate call UpdateBound, which keeps views still in range, returns the others
 * to a pool and asks the source for the missing rows. The source in turn calls GetCellView, which
 * takes a pooled view with the same reuse key or instantiates one. `bound` stays in ascending row
 * order, and a recycled view moves from it to `pool`.
 */
#include "platform/gui/RecyclingList.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/gui/IRecyclingListDataSource.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RecyclingCellView.h"
#include "platform/gui/ScrollView.h"

namespace platform::gui {

using math::Vec2;

namespace {

// Rows hang from the content's top edge and span its width.
void HangFromTop(RectTransform& rect)
{
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
}

} // namespace

void RecyclingList::Awake()
{
    Bind();
}

void RecyclingList::Bind()
{
    // Called from Awake and again from ReloadData, so a scroll view assigned later is still picked
    // up; `listening` keeps the listener from being added twice.
    if (!scrollView) scrollView = GetComponent<ScrollView>();
    if (listening || !scrollView) return;
    listening = true;
    scrollView->onValueChanged.AddListener(*this, [this](Vec2) { UpdateBound(false); });
}

void RecyclingList::SetDataSource(engine::Owner owner, IRecyclingListDataSource* newSource)
{
    // Nothing is read from the source here; row heights are taken at the next ReloadData. The
    // owner tells whether the raw pointer may still be used.
    sourceOwner = std::move(owner);
    source = newSource;
}

bool RecyclingList::HasDataSource() const
{
    return source != nullptr && sourceOwner.IsAlive();
}

RectTransform* RecyclingList::Content() const
{
    return scrollView && scrollView->content ? scrollView->content.Get() : nullptr;
}

float RecyclingList::ViewportHeight() const
{
    if (!scrollView) return 0.0f;
    if (scrollView->viewport) return scrollView->viewport->GetRect().height;
    auto own = scrollView->GetComponent<RectTransform>();
    return own ? own->GetRect().height : 0.0f;
}

float RecyclingList::ScrollPosition() const
{
    RectTransform* content = Content();
    // The content hangs from its top edge with y upwards, so its y is the distance scrolled down:
    // 0 at the top, growing as it moves up.
    return content ? content->AnchoredPosition().y : 0.0f;
}

void RecyclingList::SetScrollPosition(float position)
{
    RectTransform* content = Content();
    if (!content) return;
    if (scrollView) scrollView->StopMovement();
    content->SetAnchoredPosition({content->AnchoredPosition().x, position});
}

void RecyclingList::ReadSizes()
{
    const int count = HasDataSource() ? std::max(0, source->GetNumberOfCells(*this)) : 0;
    sizes.assign(static_cast<std::size_t>(count), 0.0f);
    starts.assign(sizes.size(), 0.0f);
    ends.assign(sizes.size(), 0.0f);
    // With top padding 5, spacing 10 and heights 20, 0 and 30, the rows start at 5, 35 and 45 and
    // end at 25, 35 and 75. A row without height still gets its spacing.
    float at = paddingTop;
    for (int i = 0; i < count; ++i) {
        if (i > 0) at += spacing;
        // A negative or absent height takes no room instead of folding the rows back.
        const float size = std::max(0.0f, source->GetCellViewSize(*this, i));
        sizes[i] = size;
        starts[i] = at;
        at += size;
        ends[i] = at;
    }
    total = at + paddingBottom;
    if (RectTransform* content = Content()) {
        HangFromTop(*content);
        content->SetSizeDelta({0.0f, total});
    }
}

void RecyclingList::ReloadData(float scrollPositionFactor)
{
    Bind();
    // Sizes come first, since the scroll range depends on the new total. Factor 0 shows the top
    // and 1 the end; a list shorter than the viewport stays at 0.
    ReadSizes();
    const float hidden = std::max(0.0f, total - ViewportHeight());
    SetScrollPosition(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * hidden);
    UpdateBound(true);
}

void RecyclingList::ClearAll()
{
    // Bound views join the pool so that one loop destroys them all. The data source itself is
    // kept.
    for (auto& entry : bound) pool.push_back(entry.view);
    bound.clear();
    for (auto& view : pool) {
        if (!view) continue;
        view->GetGameObject().SetActive(false);
        engine::Object::Destroy(&view->GetGameObject());
    }
    pool.clear();
    sizes.clear();
    starts.clear();
    ends.clear();
    total = paddingTop + paddingBottom;
    if (RectTransform* content = Content()) content->SetSizeDelta({0.0f, total});
    SetScrollPosition(0.0f);
}

std::pair<int, int> RecyclingList::WantedRange() const
{
    const int count = NumberOfCells();
    // First above last marks an empty range, so the binding loop does not run.
    if (count == 0) return {0, -1};
    const float top = ScrollPosition();
    const float bottom = top + ViewportHeight();
    // The first row that ends below the view's top, the last that starts above its bottom.
    int first = static_cast<int>(std::upper_bound(ends.begin(), ends.end(), top) - ends.begin());
    // Rows of 50 without gaps, scrolled to 120 in a viewport of 100, give rows 2 to 4; one extra
    // cell widens that to 1 to 5. A row that only touches an edge is left out. Both searches need
    // starts and ends in ascending order.
    int last = static_cast<int>(std::lower_bound(starts.begin(), starts.end(), bottom) - starts.begin()) - 1;
    first = std::clamp(first - extraCells, 0, count - 1);
    last = std::clamp(last + extraCells, 0, count - 1);
    return {first, last};
}

void RecyclingList::Recycle(engine::Ref<RecyclingCellView> view)
{
    if (!view) return;
    // The reuse key stays on the view, since GetCellView finds it in the pool by that key.
    view->cellIndex = -1;
    view->dataIndex = -1;
    view->GetGameObject().SetActive(false);
    pool.push_back(std::move(view));
}

void RecyclingList::TrimPool()
{
    // Destroyed views go first, so that they do not count towards the limit and the front can be
    // dereferenced below. The longest waiting views are at the front and are dropped first.
    std::erase_if(pool, [](const engine::Ref<RecyclingCellView>& view) { return !view; });
    const std::size_t keep = static_cast<std::size_t>(std::max(0, maxPooledViews));
    while (pool.size() > keep) {
        engine::Object::Destroy(&pool.front()->GetGameObject());
        pool.erase(pool.begin());
    }
}

void RecyclingList::Place(RecyclingCellView& view, int dataIndex) const
{
    auto rect = view.GetComponent<RectTransform>();
    if (!rect) return;
    HangFromTop(*rect);
    // Rows run down while y runs up, hence the minus. Zero width beyond the anchors makes the row
    // as wide as the content.
    rect->SetAnchoredPosition({0.0f, -starts[dataIndex]});
    rect->SetSizeDelta({0.0f, sizes[dataIndex]});
}

void RecyclingList::UpdateBound(bool rebindAll)
{
    if (!HasDataSource() || !Content()) {
        for (auto& entry : bound) Recycle(entry.view);
        bound.clear();
        TrimPool();
        return;
    }
    const auto [first, last] = WantedRange();
    // Matching ends are not enough: the count reveals a row for which the source gave no view, and
    // the last test a view destroyed elsewhere. Either makes the pass run again and ask for the
    // missing row.
    const bool same = !bound.empty() && bound.front().dataIndex == first && bound.back().dataIndex == last
        && static_cast<int>(bound.size()) == last - first + 1
        && std::all_of(bound.begin(), bound.end(), [](const Bound& entry) { return bool(entry.view); });
    if (!rebindAll && same) return;
    std::vector<Bound> kept;
    for (auto& entry : bound) {
        const bool wanted = !rebindAll && entry.view && entry.dataIndex >= first && entry.dataIndex <= last;
        if (wanted) {
            kept.push_back(std::move(entry));
        } else {
            // Views are recycled before new ones are requested, so a row scrolling in can reuse
            // the one that just left. The pool is trimmed only at the end for the same reason.
            Recycle(std::move(entry.view));
        }
    }
    bound.clear();
    std::size_t next = 0;
    for (int index = first; index <= last; ++index) {
        // Kept entries are in row order, so one forward walk merges them with the newly bound
        // rows.
        if (next < kept.size() && kept[next].dataIndex == index) {
            bound.push_back(std::move(kept[next++]));
            continue;
        }
        // GetCellView reads `binding` to give the view its row while the source is still filling
        // it; outside this call no row is being bound.
        binding = index;
        RecyclingCellView* view = source->GetCellView(*this, index, index);
        binding = -1;
        if (view == nullptr) continue;
        // Set again here because the source may return a view that did not come from GetCellView.
        view->cellIndex = index;
        view->dataIndex = index;
        Place(*view, index);
        bound.push_back({index, engine::Ref<RecyclingCellView>(view)});
    }
    TrimPool();
}

RecyclingCellView* RecyclingList::GetCellView(int reuseKey, const engine::Template& cellTemplate)
{
    RectTransform* content = Content();
    if (!content) return nullptr;
    auto pooled = std::find_if(pool.begin(), pool.end(),
        [reuseKey](const engine::Ref<RecyclingCellView>& view) { return view && view->reuseKey == reuseKey; });
    RecyclingCellView* view = nullptr;
    if (pooled != pool.end()) {
        view = pooled->Get();
        // From here the view is in neither list until UpdateBound binds it, so a source must
        // return the view it took or the list loses track of it.
        pool.erase(pooled);
        view->GetGameObject().SetActive(true);
    } else {
        if (!cellTemplate) return nullptr;
        auto object = engine::Instantiate(cellTemplate, &content->GetGameObject());
        if (!object) return nullptr;
        auto made = object->GetComponent<RecyclingCellView>();
        if (!made) {
            // Not a row view: nothing of it may stay in the list.
            object->SetActive(false);
            engine::Object::Destroy(object);
            return nullptr;
        }
        view = made.Get();
        view->reuseKey = reuseKey;
    }
    // The view's own drawing may ask for its index before the list has placed it.
    view->cellIndex = binding;
    view->dataIndex = binding;
    return view;
}

void RecyclingList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing)
{
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return;
    float target = starts[dataIndex];
    if (!useSpacing && dataIndex > 0) target -= spacing;
    // The offsets are fractions of the row and the viewport. A row at 200 of height 40, both
    // offsets 0.5 and a viewport of 100 give 200 + 20 - 50 = 170, which centres the row. Without
    // useSpacing the target first moves up by the gap above the row.
    target += cellOffset * sizes[dataIndex] - scrollerOffset * ViewportHeight();
    const float hidden = std::max(0.0f, total - ViewportHeight());
    SetScrollPosition(std::clamp(target, 0.0f, hidden));
    UpdateBound(false);
}

void RecyclingList::RefreshActiveCellViews()
{
    // The source is not asked and heights are not read again; a row whose height changed needs
    // ReloadData.
    for (const auto& entry : bound) {
        if (entry.view) entry.view->RefreshCellView();
    }
}

std::vector<RecyclingCellView*> RecyclingList::ActiveCellViews() const
{
    // In row order, including extra cells outside the viewport. The pointers do not own the views,
    // which may be rebound or destroyed by a later scroll or reload.
    std::vector<RecyclingCellView*> views;
    views.reserve(bound.size());
    for (const auto& entry : bound) {
        if (entry.view) views.push_back(entry.view.Get());
    }
    return views;
}

int RecyclingList::ViewCount() const
{
    int count = 0;
    for (const auto& entry : bound) count += entry.view ? 1 : 0;
    for (const auto& view : pool) count += view ? 1 : 0;
    return count;
}

void RecyclingList::LateUpdate()
{
    // Catches what moves no scroll event: a resized view, or a scroll view that settled first.
    UpdateBound(false);
}

} // namespace platform::gui
