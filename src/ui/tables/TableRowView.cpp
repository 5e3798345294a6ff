/*
 * Binds a view to a row and redraws it; a refresh redraws the row already bound.
 */
#include "ui/tables/TableRowView.h"

#include "ui/tables/TableRowData.h"

void TableRowView::SetData(std::shared_ptr<TableRowData> data, int cellIndex)
{
    rowData = std::move(data);
    UpdateUI(cellIndex);
}

void TableRowView::RefreshCellView()
{
    UpdateUI(CellIndex());
}
