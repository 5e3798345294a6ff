#pragma once

#include "platform/engine/Component.h"

namespace platform::gui {

class RecyclingList;

// A row view of a recycling list. The list binds it to one row after another as it scrolls, so
// a view draws everything from its row each time it is bound.
class RecyclingCellView : public engine::Component {
public:
    // The row this view shows now; -1 while it waits in the pool.
    int CellIndex() const { return cellIndex; }
    int DataIndex() const { return dataIndex; }

    // Redraws from the row the view holds; the list calls it on a refresh of its visible rows.
    virtual void RefreshCellView() {}

private:
    friend class RecyclingList;
    int cellIndex = -1;
    int dataIndex = -1;
    int reuseKey = 0;
};

} // namespace platform::gui
