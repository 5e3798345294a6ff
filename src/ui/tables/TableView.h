#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/tables/TableCellViewTemplatesDictionary.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::engine {
class GameObject;
}

class TableRowData;
class TableRowView;

// A list of row data drawn by row views made from the template of each row's type. For now it
// makes one view per row, with no recycling and no sorting.
class TableView : public platform::engine::Component {
public:
    using Rows = std::vector<std::shared_ptr<TableRowData>>;

    TableCellViewTemplatesDictionary cellViewTemplates;
    // Where the row views go; "Viewport/Content" below the table when empty.
    platform::engine::Ref<platform::engine::GameObject> content;
    std::optional<Rows> TableData;

    // Replaces the rows and their views. A row whose type has no template gets no view.
    void GenerateContent(Rows newData);

    // The views of the current rows, in row order.
    const std::vector<platform::engine::Ref<TableRowView>>& RowViews() const { return rowViews; }

protected:
    void Awake() override;

private:
    void ClearViews();

    std::vector<platform::engine::Ref<TableRowView>> rowViews;
    std::vector<platform::engine::Ref<platform::engine::GameObject>> rowObjects;
};
