/*
 * Writes the bound header row's text into a label that is looked up once and kept; a row of
 * another class leaves the label untouched.
 */
#include "ui/tables/HeaderTableRowView.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "ui/tables/HeaderTableRowData.h"

void HeaderTableRowView::UpdateUI(int)
{
    if (!headerText) headerText = platform::gui::ui::Part<platform::gui::Label>(GetGameObject(), HEADER_TEXT);
    const auto* row = dynamic_cast<const HeaderTableRowData*>(rowData.get());
    if (headerText && row) headerText->SetText(row->HeaderText);
}
