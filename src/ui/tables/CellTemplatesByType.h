#pragma once

#include "platform/engine/Template.h"

#include <algorithm>
#include <vector>

// Which view template draws each cell type of a list or grid: an ordered list of pairs, the first
// pair of a type winning.
template <typename Type>
class CellTemplatesByType {
public:
    struct Pair {
        Type DataType{};
        platform::engine::Template CellViewTemplate;
    };

    std::vector<Pair> paires;

    // The template of the first pair of that type; nullptr when none matches.
    const platform::engine::Template* GetCellOfType(Type type) const
    {
        auto found = std::find_if(paires.begin(), paires.end(), [type](const Pair& p) { return p.DataType == type; });
        return found == paires.end() ? nullptr : &found->CellViewTemplate;
    }

    // Replaces the template of the first pair of that type, or appends a pair.
    void SetCellOfType(Type type, platform::engine::Template cellViewTemplate)
    {
        auto found = std::find_if(paires.begin(), paires.end(), [type](const Pair& p) { return p.DataType == type; });
        if (found == paires.end()) {
            paires.push_back({type, std::move(cellViewTemplate)});
        } else {
            found->CellViewTemplate = std::move(cellViewTemplate);
        }
    }

    const std::vector<Pair>& GetAll() const { return paires; }
};
