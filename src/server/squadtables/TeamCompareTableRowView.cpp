/*
 * Finds the parts of a comparison line and fills them from its row data. One flag,
 * iconBasedValues, decides in both steps whether the club values are plain labels or price fields,
 * so it must be set before Awake.
 */
#include "server/squadtables/TeamCompareTableRowView.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "core/text/TextLocalizator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/squadtables/TeamCompareTableRowData.h"

using platform::gui::Label;
using platform::gui::ui::Part;

void TeamCompareTableRowView::Awake()
{
    auto& self = GetGameObject();
    // A field that is already set is kept; only empty ones are looked up by name.
    if (!label) label = Part<Label>(self, LABEL);
    if (iconBasedValues) {
        if (!currentTeamValueField) currentTeamValueField = Part<TextLocalizator>(self, CURRENT);
        if (!otherTeamValueField) otherTeamValueField = Part<TextLocalizator>(self, OTHER);
    } else {
        if (!currentTeamField) currentTeamField = Part<Label>(self, CURRENT);
        if (!otherTeamField) otherTeamField = Part<Label>(self, OTHER);
    }
    // Club texts come from other players: never markup.
    for (auto& field : {currentTeamField, otherTeamField}) {
        if (field) field->richText = false;
    }
}

void TeamCompareTableRowView::UpdateUI(int)
{
    const auto* row = dynamic_cast<const TeamCompareTableRowData*>(rowData.get());
    // Missing data or another row type leaves the line as it was.
    if (!row) return;
    if (label && Core::localizationManager) {
        label->SetText(Core::localizationManager->GetString(row->LabelLocalizationKey, ""));
    }
    if (iconBasedValues) {
        if (currentTeamValueField) currentTeamValueField->SetPrice(-1, row->CurrentTeamValueData, -1, -1, -1);
        if (otherTeamValueField) otherTeamValueField->SetPrice(-1, row->OtherTeamValueData, -1, -1, -1);
    } else {
        if (currentTeamField) currentTeamField->SetText(row->CurrentTeamTextData);
        if (otherTeamField) otherTeamField->SetText(row->OtherTeamTextData);
    }
}
