#pragma once

#include "server/squadtables/PlayerTableRowData.h"

// A squad player grouped by line-up place (pitch, bench, not called) before any column, so
// that every sort keeps the players under their separators.
class PlayerAlignementTableRowData : public PlayerTableRowData {
public:
    explicit PlayerAlignementTableRowData(std::shared_ptr<::PlayerModel> player);

    int CompareData(const TableRowData& other, SortType sortBy, bool descending) const override;
    int CompareSeparatorWithThis(const std::string& separatorKey) const override;
};
