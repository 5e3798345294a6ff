#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/tables/TableRowData.h"

class TableView;

// A column header: tapping it sorts the table by its column, and again reverses the direction.
class TableHeaderSortButton : public platform::engine::Component {
public:
    // When empty, the nearest table below this header's ancestors.
    platform::engine::Ref<TableView> table;
    TableRowData::SortType sortingBy = TableRowData::SortType::NOTHING;

protected:
    void Awake() override;
    void Start() override;
};
