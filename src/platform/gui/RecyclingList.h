#pragma once

#include "platform/engine/Bind.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <utility>
#include <vector>

namespace platform::engine {
class Template;
}

namespace platform::gui {

class IRecyclingListDataSource;
class RecyclingCellView;
class RectTransform;
class ScrollView;

// A vertical list that makes views only for the rows on screen plus `extraCells` on each side,
// and binds views that scroll off to the rows that scroll on. Rows are laid out from their
// heights alone, so a list of thousands costs no more per frame than one of a hundred. Sits on
// the object of its scroll view; the content rectangle grows to the rows' total height.
class RecyclingList : public engine::Component {
public:
    // The scroll view on this object when empty.
    engine::Ref<ScrollView> scrollView;
    float spacing = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    // Rows kept bound beyond each edge, so a row entering the view is drawn already.
    int extraCells = 1;
    // Views that went off screen kept for reuse; more are destroyed.
    int maxPooledViews = 2;

    // The list asks the source only while `owner` lives.
    void SetDataSource(engine::Owner owner, IRecyclingListDataSource* source);
    bool HasDataSource() const;

    // Reads the rows again and rebinds the views. The factor places the view: 0 at the first row,
    // 1 at the end.
    void ReloadData(float scrollPositionFactor = 0.0f);
    // Drops every row and destroys every view.
    void ClearAll();
    // For the data source: a pooled view made from the same `reuseKey` or a new one from the
    // template, active under the content. Null when the template makes no cell view.
    RecyclingCellView* GetCellView(int reuseKey, const engine::Template& cellTemplate);
    // Puts the row's top at the view's top (moved down by `scrollerOffset` of the view's height and
    // up by `cellOffset` of the row's), within the list's ends, at once.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f, bool useSpacing = true);
    // Each bound view redraws from its row.
    void RefreshActiveCellViews();

    int NumberOfCells() const { return static_cast<int>(sizes.size()); }
    // How far the view has scrolled from the top, in list units.
    float ScrollPosition() const;
    float ContentHeight() const { return total; }
    float ViewportHeight() const;
    // The bound views, top row first.
    std::vector<RecyclingCellView*> ActiveCellViews() const;
    // Views that exist: bound and pooled.
    int ViewCount() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Bound {
        int dataIndex;
        engine::Ref<RecyclingCellView> view;
    };

    RectTransform* Content() const;
    void Bind();
    void ReadSizes();
    void SetScrollPosition(float position);
    // The first and last rows to bind; first > last for none.
    std::pair<int, int> WantedRange() const;
    void UpdateBound(bool rebindAll);
    void Recycle(engine::Ref<RecyclingCellView> view);
    void TrimPool();
    void Place(RecyclingCellView& view, int dataIndex) const;

    engine::Owner sourceOwner;
    IRecyclingListDataSource* source = nullptr;
    bool listening = false;
    std::vector<float> sizes;
    // Top and bottom of each row, from the content's top.
    std::vector<float> starts;
    std::vector<float> ends;
    float total = 0.0f;
    std::vector<Bound> bound;
    std::vector<engine::Ref<RecyclingCellView>> pool;
    // The row being bound while the data source makes its view.
    int binding = -1;
};

} // namespace platform::gui
