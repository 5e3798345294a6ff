#include "ui/tables/TableView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/gui/LayoutElement.h"
#include "ui/tables/TableRowData.h"
#include "ui/tables/TableRowView.h"

using platform::engine::GameObject;
using platform::engine::Ref;

void TableView::Awake()
{
    if (!content) content = GetGameObject().Find("Viewport/Content");
}

void TableView::GenerateContent(Rows newData)
{
    TableData = std::move(newData);
    ClearViews();
    // The table may be filled while hidden, before its own Awake.
    if (!content) content = GetGameObject().Find("Viewport/Content");
    GameObject* parent = content ? content.Get() : &GetGameObject();
    for (std::size_t i = 0; i < TableData->size(); ++i) {
        const auto& row = (*TableData)[i];
        const platform::engine::Template* cell = row ? cellViewTemplates.GetCellOfType(row->rowType) : nullptr;
        if (!cell) {
            continue;
        }
        auto object = platform::engine::Instantiate(*cell, parent);
        if (!object) {
            continue;
        }
        rowObjects.push_back(object);
        auto layout = object->GetComponent<platform::gui::LayoutElement>();
        if (!layout) layout = &object->AddComponent<platform::gui::LayoutElement>();
        layout->preferredHeight = row->GetHeight();
        if (auto view = object->GetComponent<TableRowView>()) {
            rowViews.push_back(view);
            view->SetData(row, static_cast<int>(i));
        }
    }
}

void TableView::ClearViews()
{
    // Destruction waits for the end of the frame; hidden at once so the layout skips them.
    for (auto& object : rowObjects) {
        if (object) {
            object->SetActive(false);
            platform::engine::Object::Destroy(object);
        }
    }
    rowObjects.clear();
    rowViews.clear();
}
