#pragma once

#include "ui/tables/TableRowType.h"

#include <string>

// The base of list rows: a plain object owned by the list holding it. The list takes the height
// from here, never from the view.
class TableRowData {
public:
    virtual ~TableRowData() = default;

    std::string DataID;
    TableRowType rowType = TableRowType::UNDEFINED;

    const std::string& GetDataID() const { return DataID; }
    virtual float GetHeight() const { return 100.0f; }
};
