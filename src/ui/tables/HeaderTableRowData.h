#pragma once

#include "ui/tables/TableRowData.h"

#include <string>

// A header text inside a list, shown as it is given.
class HeaderTableRowData : public TableRowData {
public:
    explicit HeaderTableRowData(std::string text) : HeaderText(std::move(text))
    {
        rowType = TableRowType::HeaderTableRowData;
    }

    std::string HeaderText;

    float GetHeight() const override { return 60.0f; }
};
