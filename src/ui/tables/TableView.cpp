/*
 * Holds the rows and answers the recycling list's questions about them: how many, how high, and
 * which view draws each. Changes to the rows end in a reload of the list, which then asks again
 * through the data source methods. The list is bound on first use, so rows may arrive before
 * Awake. Sorting leaves the order to the rows' own CompareData.
 */
#include "ui/tables/TableView.h"

#include "core/log/Log.h"
#include "platform/base/SafeSort.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RecyclingList.h"
#include "ui/tables/TableRowView.h"

#include <algorithm>

using platform::gui::RecyclingCellView;
using platform::gui::RecyclingList;

void TableView::Awake()
{
    if (!BindScroller()) {
        Log::Error("[TableView] (" + GetGameObject().Name()
            + ") Scroller is not initialized. Make sure to press the Generate Table button on the inspector before "
              "running the game");
    }
}

bool TableView::BindScroller()
{
    if (!scroller) scroller = GetComponent<RecyclingList>();
    if (!scroller) return false;
    // This runs before nearly every list operation, so the flag keeps the data source from being
    // set again each time.
    if (!bound) {
        scroller->SetDataSource(*this, this);
        bound = true;
    }
    return true;
}

void TableView::Reload(float scrollPositionFactor)
{
    // A table may be filled while hidden, before its own Awake.
    if (BindScroller()) scroller->ReloadData(scrollPositionFactor);
}

void TableView::GenerateContent(Rows newData)
{
    // The rows must be in place before the sort or the reload, since both read them from here.
    TableData = std::move(newData);
    if (sortAtStart) {
        InternalSort();
    } else {
        Reload(0.0f);
    }
}

void TableView::AppendContent(Rows newData, int atIndex)
{
    // Before the first fill and after ClearAll there is no row list, so appending starts an empty
    // one.
    if (!TableData) TableData.emplace();
    Rows& rows = *TableData;
    // An index past either end appends: never an insertion outside the list.
    const bool atEnd = atIndex < 0 || static_cast<std::size_t>(atIndex) > rows.size();
    // With 3 rows, index 0 inserts at the front and 3 lands at the end as a plain insertion; -1
    // and 5 take the append branch.
    auto at = atEnd ? rows.end() : rows.begin() + atIndex;
    rows.insert(at, std::make_move_iterator(newData.begin()), std::make_move_iterator(newData.end()));
    Reload(1.0f);
}

void TableView::ClearAll()
{
    // Dropped before the list is cleared, so that a question asked meanwhile finds 0 cells.
    TableData.reset();
    if (BindScroller()) scroller->ClearAll();
}

void TableView::SortList(TableRowData::SortType sortBy)
{
    // With the flag at true, tapping AGE twice sets the column and then turns the flag to false;
    // tapping NAME next keeps false.
    if (sortBy == currentSortingBy) {
        sortingAscending = !sortingAscending;
    } else {
        currentSortingBy = sortBy;
    }
    InternalSort();
}

void TableView::SortList(TableRowData::SortType sortBy, bool ascending)
{
    currentSortingBy = sortBy;
    sortingAscending = ascending;
    InternalSort();
}

void TableView::InternalSort()
{
    if (TableData) {
        const auto sortBy = currentSortingBy;
        const bool descending = sortingAscending;
        // Row comparisons are written per row kind and need not agree with each other.
        platform::SafeSort(TableData->begin(), TableData->end(),
            [sortBy, descending](const std::shared_ptr<TableRowData>& x, const std::shared_ptr<TableRowData>& y) {
                // A negative answer puts x first; a null row on either side gives no order between
                // the two.
                return x && y && x->CompareData(*y, sortBy, descending) < 0;
            });
    }
    // Reloads even without rows, so the list still goes back to its start.
    if (BindScroller()) scroller->ReloadData(0.0f);
}

void TableView::JumpTo(const TableRowData& data)
{
    if (!TableData || !BindScroller()) return;
    const Rows& rows = *TableData;
    // Rows are matched by DataID, not by address, so a separate object with the same ID will do.
    // The first match wins, and no match leaves the list where it is.
    auto found = std::find_if(
        rows.begin(), rows.end(), [&data](const auto& row) { return row && row->DataID == data.DataID; });
    if (found != rows.end()) JumpToIndex(static_cast<int>(found - rows.begin()));
}

void TableView::JumpToIndex(int index)
{
    if (BindScroller()) scroller->JumpToDataIndex(index, 0.0f, 0.0f, true);
}

void TableView::RefreshList()
{
    if (BindScroller()) scroller->RefreshActiveCellViews();
}

int TableView::GetNumberOfCells(RecyclingList&)
{
    return TableData ? static_cast<int>(TableData->size()) : 0;
}

float TableView::GetCellViewSize(RecyclingList&, int dataIndex)
{
    // An index outside the rows and a null row both take no height; GetCellView gives no view for
    // them either.
    if (!TableData || dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= TableData->size()) return 0.0f;
    const auto& row = (*TableData)[dataIndex];
    return row ? row->GetHeight() : 0.0f;
}

RecyclingCellView* TableView::GetCellView(RecyclingList& list, int dataIndex, int cellIndex)
{
    if (!TableData || dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= TableData->size()) return nullptr;
    const auto& row = (*TableData)[dataIndex];
    if (!row) return nullptr;
    const platform::engine::Template* cell = cellViewTemplates.GetCellOfType(row->rowType);
    if (!cell) return nullptr;
    // The row type goes along as a number beside its template, so the request names the kind of
    // view wanted.
    RecyclingCellView* view = list.GetCellView(static_cast<int>(row->rowType), *cell);
    if (auto* rowView = dynamic_cast<TableRowView*>(view)) {
        // The row must be set before UpdateUI, which draws from it.
        rowView->rowData = row;
        rowView->UpdateUI(cellIndex);
    }
    return view;
}

std::vector<platform::engine::Ref<TableRowView>> TableView::RowViews() const
{
    std::vector<platform::engine::Ref<TableRowView>> views;
    // Being const, this cannot bind the list, so it answers empty until another call has done so.
    if (!scroller) return views;
    for (RecyclingCellView* view : scroller->ActiveCellViews()) {
        if (auto* rowView = dynamic_cast<TableRowView*>(view)) views.push_back(rowView);
    }
    return views;
}
