#pragma once

#include "platform/engine/Template.h"
#include "ui/tables/TableRowType.h"

#include <vector>

// Which row-view template draws each row type of a table.
class TableCellViewTemplatesDictionary {
public:
    struct Pair {
        TableRowType DataType = TableRowType::UNDEFINED;
        platform::engine::Template CellViewTemplate;
    };

    std::vector<Pair> paires;

    // The template of the first pair of that type; nullptr when none matches.
    const platform::engine::Template* GetCellOfType(TableRowType type) const;
    // Replaces the template of the first pair of that type, or appends a pair.
    void SetCellOfType(TableRowType type, platform::engine::Template cellViewTemplate);
};
