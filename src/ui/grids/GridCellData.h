#pragma once

#include "ui/grids/GridCellType.h"

#include <string>

// The base of grid cells' data: a plain object owned by the list holding it.
class GridCellData {
public:
    virtual ~GridCellData() = default;

    std::string DataID;
    GridCellType cellType = GridCellType::UNDEFINED;

    const std::string& GetDataID() const { return DataID; }
};
