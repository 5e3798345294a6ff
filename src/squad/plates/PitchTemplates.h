#pragma once

#include <string>

namespace platform::engine {
class Node;
class Template;
} // namespace platform::engine
namespace platform::gui {
struct RectSpec;
}

// The line-up of the squad page: a scrolling sheet with the pitch, the goalkeeper's box, the
// bench and the reserves, the drop areas over them and the pool of player plates on top.
class PitchTemplates {
public:
    static constexpr int PLATE_POOL_SIZE = 30;
    static constexpr float PLATE_WIDTH = 150;
    static constexpr float PLATE_HEIGHT = 130;
    static constexpr float SHEET_HEIGHT = 1900;
    static constexpr const char* PLATES_LAYER = "PlayerPlateUI";
    static constexpr const char* AREAS_LAYER = "DropAreas";

    // Part names, from the line-up's root.
    static constexpr const char* LINEUP = "Lineup";
    static constexpr const char* SHEET = "Viewport/Content";
    static constexpr const char* FIELD = "Viewport/Content/Field";
    static constexpr const char* GK_AREA = "Viewport/Content/Areas/GK";
    static constexpr const char* BENCH_AREA = "Viewport/Content/Areas/Bench";
    static constexpr const char* NOT_CALLED_AREA = "Viewport/Content/Areas/NotCalled";
    static constexpr const char* NOT_CALLED_LABEL = "Viewport/Content/NotCalledLabel";
    static constexpr const char* PLATES = "Viewport/Content/Plates";
    static constexpr const char* SWAP_BUTTON = "Viewport/Content/SwapButton";
    static constexpr const char* OPPONENT_SWAP_BUTTON = "Viewport/Content/OpponentSwapButton";
    static constexpr const char* OPPONENT_OVERLAY = "Viewport/Content/Opponent";
    static constexpr const char* OPPONENT_OVERLAY_NAME = "Opponent";
    static constexpr int OPPONENT_PLATES = 11;
    // Plate "Plate[i]" below PLATES, and its parts.
    static constexpr const char* PLATE = "Plate";
    static constexpr const char* PLATE_NAME = "Name";
    static constexpr const char* PLATE_JERSEY = "Jersey";
    static constexpr const char* PLATE_JERSEY_TRIM = "Jersey/Trim";
    static constexpr const char* PLATE_ROLES_FACE = "Roles";
    static constexpr const char* PLATE_NUMBER = "Jersey/Number";
    static constexpr const char* PLATE_QUALITY = "Roles/Quality";
    static constexpr const char* PLATE_POSITIONS = "Roles/Positions";
    static constexpr const char* PLATE_CONDITION_FACE = "MoraleAndCondition";
    static constexpr const char* PLATE_FACE_NUMBER = "MoraleAndCondition/Number";
    static constexpr const char* PLATE_MORALE = "MoraleAndCondition/Morale";
    static constexpr const char* PLATE_CONDITION = "MoraleAndCondition/Condition";
    // Shown over a plate that select mode leaves unselected.
    static constexpr const char* PLATE_UNSELECTED = "Unselected";
    static const char* StatusIconPath(int icon);
    static std::string PlatePath(int index);

    static platform::engine::Node PlateFace();
    // The club's shirt of a plate: the two pattern layers (PLATE_JERSEY, PLATE_JERSEY_TRIM) that
    // PlayerPlateHelper paints, with the shirt number (PLATE_NUMBER) on it.
    static platform::engine::Node PlateJersey(const platform::gui::RectSpec& rect);
    static platform::engine::Node PlayerPlate(int index);
    // A read-only plate of the opponent overlay.
    static platform::engine::Node OpponentPlate();
    // The whole line-up, filling its parent.
    static platform::engine::Node Lineup();
    static platform::engine::Template LineupTemplate();
};
