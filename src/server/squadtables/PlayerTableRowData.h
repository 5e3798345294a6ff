#pragma once

#include "ui/tables/TableRowData.h"

#include <memory>

class PlayerModel;

// One player in a list, sortable by every player column. The player is the one GameData holds.
class PlayerTableRowData : public TableRowData {
public:
    static constexpr float HEIGHT = 91.0f;

    explicit PlayerTableRowData(std::shared_ptr<::PlayerModel> player);

    std::shared_ptr<::PlayerModel> PlayerModel;

    float GetHeight() const override { return HEIGHT; }
    int CompareData(const TableRowData& other, SortType sortBy, bool descending) const override;

    // Negative when `a` comes first in the natural order of the column.
    static int ComparePlayerModels(const ::PlayerModel& a, const ::PlayerModel& b, SortType sortBy);
};
