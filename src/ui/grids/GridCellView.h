#pragma once

#include "platform/engine/Component.h"

#include <memory>

class GridCellData;

// The base of grid cell views; a pooled view draws whatever data it is given next.
class GridCellView : public platform::engine::Component {
public:
    std::shared_ptr<GridCellData> cellData;

    void SetData(std::shared_ptr<GridCellData> data)
    {
        cellData = std::move(data);
        UpdateUI();
    }
    virtual void UpdateUI() = 0;
};
