/*
 * Draws a header row with one label, which is either assigned beforehand or found by its part
 * name.
 */
#pragma once

#include "platform/engine/Ref.h"
#include "ui/tables/TableRowView.h"

namespace platform::gui {
class Label;
}

class HeaderTableRowView : public TableRowView {
public:
    static constexpr const char* HEADER_TEXT = "HeaderText";

    // The child "HeaderText" when empty.
    platform::engine::Ref<platform::gui::Label> headerText;

    void UpdateUI(int cellIndex) override;
};
