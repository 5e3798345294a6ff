/*
 * Forwards a tap on the header's button to the table's sorting, with the table looked up at start
 * unless one was assigned.
 */
#include "ui/tables/TableHeaderSortButton.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "ui/tables/TableView.h"

void TableHeaderSortButton::Awake()
{
    if (auto button = GetGameObject().GetComponent<platform::gui::Button>()) {
        button->onClick.AddListener(this, [this] {
            if (table) table->SortList(sortingBy);
        });
    }
}

void TableHeaderSortButton::Start()
{
    // Climbs one parent at a time and searches below each, so the closest ancestor that holds a
    // table decides.
    for (auto ancestor = GetGameObject().Parent(); ancestor && !table; ancestor = ancestor->Parent()) {
        table = ancestor->GetComponentInChildren<TableView>(true);
    }
}
