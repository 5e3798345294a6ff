#pragma once

#include "platform/engine/Ref.h"
#include "ui/tables/TableRowView.h"

namespace platform::gui {
class Label;
}

class TextLocalizator;

// Draws a comparison line: the caption between the two clubs' values. Whether it shows the texts
// or the soft-coin amounts is the view's own setting.
class TeamCompareTableRowView : public TableRowView {
public:
    // Part names, from the view's root.
    static constexpr const char* LABEL = "Label";
    static constexpr const char* CURRENT = "Current";
    static constexpr const char* OTHER = "Other";

    bool iconBasedValues = false;
    platform::engine::Ref<platform::gui::Label> label;
    platform::engine::Ref<platform::gui::Label> currentTeamField;
    platform::engine::Ref<platform::gui::Label> otherTeamField;
    platform::engine::Ref<TextLocalizator> currentTeamValueField;
    platform::engine::Ref<TextLocalizator> otherTeamValueField;

    void UpdateUI(int cellIndex) override;

protected:
    void Awake() override;
};
