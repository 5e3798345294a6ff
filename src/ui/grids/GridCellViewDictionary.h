#pragma once

#include "platform/engine/Template.h"
#include "ui/grids/GridCellType.h"

#include <vector>

// Which cell-view template draws each cell type of a grid.
class GridCellViewDictionary {
public:
    struct Pair {
        GridCellType DataType = GridCellType::UNDEFINED;
        platform::engine::Template CellViewTemplate;
    };

    std::vector<Pair> paires;

    // The template of the first pair of that type; nullptr when none matches.
    const platform::engine::Template* GetCellOfType(GridCellType type) const;
    // Replaces the template of the first pair of that type, or appends a pair.
    void SetCellOfType(GridCellType type, platform::engine::Template cellViewTemplate);
    const std::vector<Pair>& GetAll() const { return paires; }
};
