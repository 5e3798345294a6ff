#pragma once

namespace platform::gui {

class RecyclingList;
class RecyclingCellView;

// What a recycling list asks of whoever holds its rows.
class IRecyclingListDataSource {
public:
    virtual ~IRecyclingListDataSource() = default;

    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    // The row's height, known without its view.
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    // The view for the row, from RecyclingList::GetCellView, bound to the row; null for none.
    virtual RecyclingCellView* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;
};

} // namespace platform::gui
