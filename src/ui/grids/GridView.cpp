/*
 * Shows a list of cell data with views taken from one pool per cell type, creating a view only
 * when its pool runs out. InitPoolDictionary must run first, because ReloadData rejects any type
 * without a pool. typeIndexes counts the views used in the current reload, which makes it the next
 * free index in each pool as well.
 */
#include "ui/grids/GridView.h"

#include "core/log/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/grids/GridCellData.h"
#include "ui/grids/GridCellView.h"

void GridView::Awake()
{
    InitPoolDictionary();
}

void GridView::InitPoolDictionary()
{
    pooledCells.clear();
    typeIndexes.clear();
    for (const auto& pair : cellViewTemplates.GetAll()) {
        // If a type is listed twice, try_emplace keeps the first entry and ignores the second.
        pooledCells.try_emplace(pair.DataType);
        typeIndexes.try_emplace(pair.DataType, 0);
    }
}

void GridView::GenerateContent(Cells newData)
{
    GridData = std::move(newData);
    ReloadData();
}

void GridView::ClearAllIndexes()
{
    for (auto& [type, count] : typeIndexes) count = 0;
}

void GridView::ReloadData()
{
    ClearAllIndexes();
    if (GridData) {
        for (const auto& data : *GridData) {
            // Null data takes the same path as an unknown type: it is logged and skipped, and the
            // rest of the list is still shown.
            auto pool = data ? pooledCells.find(data->cellType) : pooledCells.end();
            if (pool == pooledCells.end()) {
                Log::Error("[Grid View] trying to add incompatible GridCellData type");
                continue;
            }
            int& used = typeIndexes[data->cellType];
            // A count equal to the pool size means every view is taken. If no new one can be made,
            // the entry is skipped and the count stays, so the next entry tries the same slot.
            if (static_cast<std::size_t>(used) == pool->second.size() && !InstantiateNewCell(data->cellType)) continue;
            // Taken only after InstantiateNewCell, whose push_back may move the pool's elements.
            PooledGridCell& cell = pool->second[used];
            if (cell.View) {
                cell.View->GetGameObject().SetActive(true);
                cell.View->SetData(data);
            }
            cell.isActive = true;
            ++used;
        }
    }
    // Hides the views left over from a longer list: after three cells of a type, a reload with two
    // reuses 0 and 1 and switches off 2.
    for (auto& [type, pool] : pooledCells) {
        for (std::size_t i = static_cast<std::size_t>(typeIndexes[type]); i < pool.size(); ++i) {
            pool[i].isActive = false;
            if (pool[i].View) pool[i].View->GetGameObject().SetActive(false);
        }
    }
}

bool GridView::InstantiateNewCell(GridCellType type)
{
    const platform::engine::Template* cell = cellViewTemplates.GetCellOfType(type);
    if (!cell) return false;
    platform::engine::GameObject* parent = gridContainer ? gridContainer.Get() : &GetGameObject();
    auto object = platform::engine::Instantiate(*cell, parent);
    auto view = object ? object->GetComponent<GridCellView>() : platform::engine::Ref<GridCellView>();
    if (!view) {
        // A template without a cell view would make a cell that can never be filled.
        if (object) platform::engine::Object::Destroy(object);
        return false;
    }
    pooledCells[type].push_back({view, false});
    return true;
}

// Empties the pools but keeps their map entries, so GenerateContent can fill the grid again
// without InitPoolDictionary. The counts may stay as they are, since ReloadData zeroes them first.
void GridView::ClearAll()
{
    GridData.reset();
    for (auto& [type, pool] : pooledCells) {
        for (auto& cell : pool) {
            if (!cell.View) continue;
            cell.View->GetGameObject().SetActive(false);
            platform::engine::Object::Destroy(&cell.View->GetGameObject());
        }
        pool.clear();
    }
}
