/*
 * Looks up and replaces cell templates by a linear search over the type pairs.
 */
#include "ui/grids/GridCellViewDictionary.h"

#include <algorithm>

const platform::engine::Template* GridCellViewDictionary::GetCellOfType(GridCellType type) const
{
    auto found = std::find_if(paires.begin(), paires.end(), [type](const Pair& p) { return p.DataType == type; });
    // The pointer leads into paires, so do not keep it across SetCellOfType, which may add a pair
    // or overwrite the template.
    return found == paires.end() ? nullptr : &found->CellViewTemplate;
}

void GridCellViewDictionary::SetCellOfType(GridCellType type, platform::engine::Template cellViewTemplate)
{
    auto found = std::find_if(paires.begin(), paires.end(), [type](const Pair& p) { return p.DataType == type; });
    if (found == paires.end()) {
        paires.push_back({type, std::move(cellViewTemplate)});
    } else {
        // Replacing in place keeps one pair per type.
        found->CellViewTemplate = std::move(cellViewTemplate);
    }
}
