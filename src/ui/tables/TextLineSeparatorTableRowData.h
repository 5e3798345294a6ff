#pragma once

#include "ui/tables/TableRowData.h"

#include <string>

// A separator with a localized caption, which keeps its place among the rows it separates.
class TextLineSeparatorTableRowData : public TableRowData {
public:
    explicit TextLineSeparatorTableRowData(std::string localizationKey) : LocalizationKey(std::move(localizationKey))
    {
        rowType = TableRowType::TextLineSeparatorTableData;
    }

    std::string LocalizationKey;

    float GetHeight() const override { return 91.0f; }
    int CompareData(const TableRowData& other, SortType sortBy, bool descending) const override;
};
