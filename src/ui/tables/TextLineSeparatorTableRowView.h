/*
 * Draws a separator row with one label and redraws it when the language changes, which is why it
 * holds a subscription beside the label.
 */
#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Ref.h"
#include "ui/tables/TableRowView.h"

namespace platform::gui {
class Label;
}

class TextLineSeparatorTableRowView : public TableRowView {
public:
    static constexpr const char* LABEL = "Label";

    // The child "Label" when empty.
    platform::engine::Ref<platform::gui::Label> label;

    void UpdateUI(int cellIndex) override;

protected:
    void Awake() override;

private:
    void OnLanguageUpdated();

    // Filled in Awake; it belongs to the view, not to the row currently bound.
    EventSystems::Subscription languageUpdated;
};
