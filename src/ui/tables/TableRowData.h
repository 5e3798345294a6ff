#pragma once

#include "ui/tables/TableRowType.h"

#include <string>

// The base of list rows: a plain object owned by the list holding it. The list takes the height
// from here, never from the view.
class TableRowData {
public:
    // The sort columns of player lists; other rows ignore them.
    enum class SortType : int {
        NOTHING = 0,
        NAME = 1,
        ROL = 2,
        AGE = 3,
        QUALITY = 4,
        PRICE = 5,
        CONDITION = 6,
        MORAL = 7,
        DORSAL = 8,
        POSITION_IN_FIELD = 9,
        FOOT = 10,
        REMAINING_SEASONS = 11,
        SALARY = 12,
    };

    virtual ~TableRowData() = default;

    std::string DataID;
    TableRowType rowType = TableRowType::UNDEFINED;

    const std::string& GetDataID() const { return DataID; }
    virtual float GetHeight() const { return 100.0f; }
    // Negative when this row comes first, 0 when equal, positive when it comes after.
    virtual int CompareData(const TableRowData& /*other*/, SortType /*sortBy*/, bool /*descending*/) const { return 0; }
    // What a separator of this key answers when compared with this row. The separators cannot
    // know the rows of the screens above them, so such rows say where they stand.
    virtual int CompareSeparatorWithThis(const std::string& /*separatorKey*/) const { return 0; }
};
