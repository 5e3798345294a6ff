#pragma once

#include <array>

namespace platform::engine {
class Node;
class Template;
} // namespace platform::engine

// The squad list of the squad page: a header of sorting columns over the players grouped under
// the pitch, bench and not-called separators.
class SquadTableTemplates {
public:
    static constexpr float ROW_HEIGHT = 91;
    static constexpr float HEADER_HEIGHT = 70;

    // Part names, from the list's root.
    static constexpr const char* SQUAD_LIST = "SquadList";
    static constexpr const char* TABLE = "Table";
    static constexpr const char* ROWS = "Table/Viewport/Content";
    static constexpr const char* HEADER = "Header";
    // The header's columns, below HEADER.
    static constexpr std::array<const char*, 9> COLUMNS{
        "Position", "Dorsal", "Name", "Positions", "Quality", "Condition", "Moral", "Wage", "Contract"};
    // From a player row's root ("PlayerRow"), and a separator's ("Separator").
    static constexpr const char* PLAYER_ROW = "PlayerRow";
    static constexpr const char* SEPARATOR_ROW = "Separator";
    static constexpr const char* ROW_POSITION = "Position";
    static constexpr const char* ROW_DORSAL = "Dorsal";
    static constexpr const char* ROW_NAME = "Name";
    static constexpr const char* ROW_QUALITY = "Quality";
    static constexpr const char* ROW_CONDITION = "Condition";
    static constexpr const char* ROW_MORAL = "Moral";
    static constexpr const char* ROW_POSITIONS = "Positions";
    static constexpr const char* ROW_WAGE = "Wage";
    static constexpr const char* ROW_CONTRACT_YEARS = "Contract/Years";
    static constexpr const char* ROW_LAST_YEAR_ALERT = "Contract/LastYear";
    static constexpr const char* ROW_EXPIRED_ALERT = "Contract/Expired";

    // Fills its parent below the page title.
    static platform::engine::Node SquadList();
    // A compact player row of PlayerTableRowData::HEIGHT named "PlayerRow", with the parts of
    // PlayerTeamTableRowView (the position only when asked) and a button, but no view.
    static platform::engine::Node CompactRow(bool withPosition);
    // The glow over the squad menu button, named "SquadGlow"; it takes no touches.
    static platform::engine::Node SquadMenuGlow();
    // The compact row that opens its player: the other club's squad.
    static platform::engine::Template TeamRow();
};
