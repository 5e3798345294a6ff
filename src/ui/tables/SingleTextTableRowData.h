#pragma once

#include "ui/tables/TableRowData.h"

#include <string>

// One plain text; the table's template for its type draws it.
class SingleTextTableRowData : public TableRowData {
public:
    explicit SingleTextTableRowData(std::string text) : Text(std::move(text))
    {
        rowType = TableRowType::SingleTextTableRowData;
    }

    std::string Text;

    float GetHeight() const override { return 50.0f; }
};
