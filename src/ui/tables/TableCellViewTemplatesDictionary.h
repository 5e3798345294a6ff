#pragma once

#include "ui/tables/CellTemplatesByType.h"
#include "ui/tables/TableRowType.h"

// Which row-view template draws each row type of a table.
class TableCellViewTemplatesDictionary : public CellTemplatesByType<TableRowType> {};
