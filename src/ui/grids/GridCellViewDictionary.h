#pragma once

#include "ui/grids/GridCellType.h"
#include "ui/tables/CellTemplatesByType.h"

// Which cell-view template draws each cell type of a grid.
class GridCellViewDictionary : public CellTemplatesByType<GridCellType> {};
