#pragma once

#include "platform/engine/Component.h"

#include <memory>

class TableRowData;

// The base of row views. A view may be bound to another row later, so UpdateUI draws
// everything anew from rowData.
class TableRowView : public platform::engine::Component {
public:
    std::shared_ptr<TableRowData> rowData;

    void SetData(std::shared_ptr<TableRowData> data, int cellIndex);
    virtual void UpdateUI(int cellIndex) = 0;
};
