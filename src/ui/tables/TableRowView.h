#pragma once

#include "platform/gui/RecyclingCellView.h"

#include <memory>

class TableRowData;

// The base of row views. A view is bound to one row after another as the list scrolls, so
// UpdateUI draws everything anew from rowData.
class TableRowView : public platform::gui::RecyclingCellView {
public:
    std::shared_ptr<TableRowData> rowData;

    void SetData(std::shared_ptr<TableRowData> data, int cellIndex);
    void RefreshCellView() override;
    virtual void UpdateUI(int cellIndex) = 0;
};
