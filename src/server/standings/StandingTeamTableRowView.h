#pragma once

#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "ui/tables/TableRowView.h"

namespace platform::gui {
class Image;
class Label;
} // namespace platform::gui

// One line of a league table: position, club and points, the highlighted club in its own colour;
// a tap opens the club.
class StandingTeamTableRowView : public TableRowView {
public:
    // Part names, from the row's root.
    static constexpr const char* POSITION = "Position";
    static constexpr const char* NAME = "Name";
    static constexpr const char* POINTS = "Points";
    static constexpr int NAME_CHARACTERS = 20;

    platform::engine::Ref<platform::gui::Label> positionTxt;
    platform::engine::Ref<platform::gui::Label> nameTxt;
    platform::engine::Ref<platform::gui::Label> pointsTxt;
    platform::engine::Ref<platform::gui::Image> background;
    platform::render::Color normalColor = platform::render::WHITE;
    platform::render::Color highlightColor = platform::render::WHITE;

    void UpdateUI(int cellIndex) override;
    // Bound to the row: the club's popup, over the screen the row is on or in place of the popup
    // it is in when the row says so.
    void ShowTeamPopup();

protected:
    void Awake() override;
};
