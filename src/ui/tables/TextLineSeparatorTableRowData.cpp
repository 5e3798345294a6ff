/*
 * Decides where a separator stands: two keys lead outright, separators are ordered among
 * themselves by key, and against other rows the row itself answers.
 */
#include "ui/tables/TextLineSeparatorTableRowData.h"

#include <typeinfo>

int TextLineSeparatorTableRowData::CompareData(const TableRowData& other, SortType, bool) const
{
    if (LocalizationKey == "table_separator_auctions_focused" || LocalizationKey == "team_field_formation") return -1;
    // The exact class: a subclass of a separator is another kind of row.
    if (typeid(other) == typeid(TextLineSeparatorTableRowData)) {
        const auto& separator = static_cast<const TextLineSeparatorTableRowData&>(other);
        if (LocalizationKey == "team_field_not_called") return 1;
        if (separator.LocalizationKey == "team_field_not_called") return -1;
        return 0;
    }
    // The answer is already given from the separator's side, so its sign is not turned.
    return other.CompareSeparatorWithThis(LocalizationKey);
}
