#pragma once

#include "server/squadtables/PlayerTeamTableRowView.h"

#include <array>

namespace platform::engine {
class GameObject;
class Node;
class Template;
} // namespace platform::engine

// The squad page's role buttons, tactic dropdowns and view dropdown, and the player selector
// popup they open.
class SelectorTemplates {
public:
    // Part names, from the squad page's body.
    static constexpr const char* VIEW_DROPDOWN = "ViewDropdown";
    static constexpr const char* TACTICS = "Tactics";
    static constexpr std::array<const char*, 4> ROLE_BUTTONS{"Tactics/Roles/Captain/Button",
        "Tactics/Roles/FreeKick/Button", "Tactics/Roles/Corner/Button", "Tactics/Roles/Penalty/Button"};
    static constexpr const char* ROLE_HOLDER = "Label";
    static constexpr std::array<const char*, 6> TACTIC_DROPDOWNS{"Tactics/Tactics/Intensity/Dropdown",
        "Tactics/Tactics/StyleOfPlay/Dropdown", "Tactics/Tactics/Pressure/Dropdown",
        "Tactics/Tactics/Tackling/Dropdown", "Tactics/Tactics/Shooting/Dropdown",
        "Tactics/Tactics/OffsideTrap/Dropdown"};
    // From the popup's root.
    static constexpr const char* SELECTOR_POPUP = "PlayerSelectorPopup";
    static constexpr const char* PLAYERS = "Window/Players";
    // From a row's root.
    static constexpr const char* ROW_DORSAL = PlayerTeamTableRowView::DORSAL;
    static constexpr const char* ROW_NAME = PlayerTeamTableRowView::NAME;
    static constexpr const char* ROW_AGE = PlayerTeamTableRowView::AGE;
    static constexpr const char* ROW_QUALITY = PlayerTeamTableRowView::QUALITY;

    // Puts the controls on the squad page of an instantiated main frame: the view dropdown
    // switches between the line-up, the tactics and the squad list; and the glow on the squad
    // menu button.
    static void AddToSquadPage(platform::engine::GameObject& mainFrame);
    static platform::engine::Template SelectorPopup();
    static platform::engine::Template SelectorRow();
};
