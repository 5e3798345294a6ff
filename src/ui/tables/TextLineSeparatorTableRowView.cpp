/*
 * Shows a separator's caption by translating the bound row's key at each draw. A language change
 * runs the same drawing again, so the text follows without the row being rebound.
 */
#include "ui/tables/TextLineSeparatorTableRowView.h"

#include "core/events/GeneralEvents.h"
#include "core/events/RedrawOn.h"
#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "ui/tables/TextLineSeparatorTableRowData.h"

void TextLineSeparatorTableRowView::Awake()
{
    languageUpdated = EventSystems::RedrawOn<EventSystems::LanguageUpdated>(
        this, &TextLineSeparatorTableRowView::OnLanguageUpdated);
}

void TextLineSeparatorTableRowView::OnLanguageUpdated()
{
    UpdateUI(CellIndex());
}

void TextLineSeparatorTableRowView::UpdateUI(int)
{
    if (!label) label = platform::gui::ui::Part<platform::gui::Label>(GetGameObject(), LABEL);
    const auto* row = dynamic_cast<const TextLineSeparatorTableRowData*>(rowData.get());
    // Also covers a language change that arrives before a row is bound.
    if (!label || !row) return;
    // Without a localization manager the caption is blank and does not show the key.
    label->SetText(Core::localizationManager ? Core::localizationManager->GetString(row->LocalizationKey, "") : "");
}
