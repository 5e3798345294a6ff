#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/grids/GridCellViewDictionary.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::engine {
class GameObject;
}

class GridCellData;
class GridCellView;

// Cells under a layout container, one real view each, pooled per cell type: a reload shows, fills
// and hides pooled views and makes new ones only when a type needs more than ever before.
class GridView : public platform::engine::Component {
public:
    using Cells = std::vector<std::shared_ptr<GridCellData>>;

    struct PooledGridCell {
        platform::engine::Ref<GridCellView> View;
        bool isActive = false;
    };

    // The object itself when empty.
    platform::engine::Ref<platform::engine::GameObject> gridContainer;
    GridCellViewDictionary cellViewTemplates;
    std::optional<Cells> GridData;
    std::map<GridCellType, std::vector<PooledGridCell>> pooledCells;
    std::map<GridCellType, int> typeIndexes;

    void GenerateContent(Cells newData);
    void ReloadData();
    void ClearAll();

protected:
    void Awake() override;

private:
    void InitPoolDictionary();
    bool InstantiateNewCell(GridCellType type);
    void ClearAllIndexes();
};
