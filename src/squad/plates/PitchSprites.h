/*
 * Names the line-up's sprites and offers the lookups that turn player values into colours and
 * labels. The names are keys into the shared sprite registry, so RegisterMissing has to run before
 * a picture is looked up by one of them. All members are static and the class keeps no state per
 * object.
 */
#pragma once

#include "platform/render/Color.h"
#include "squad/models/PlayerModel.h"

#include <string>
#include <vector>

// The line-up's pictures, drawn from our own shapes under the names the plates use, and the
// colours of morale and condition.
class PitchSprites {
public:
    static constexpr const char* FIELD = "lineup_field";
    static constexpr const char* PLATE = "player_plate";
    static constexpr const char* JERSEY = "plate_jersey";
    static constexpr const char* JERSEY_TRIM = "plate_jersey_trim";
    static constexpr const char* MORALE_ARROW = "plate_morale_arrow";
    static constexpr const char* CONDITION_BAR = "plate_condition_bar";
    static constexpr const char* STATUS_RED_CARD = "status_red_card";
    static constexpr const char* STATUS_YELLOW_CARD = "status_yellow_card";
    static constexpr const char* STATUS_INJURY = "status_injury";
    static constexpr const char* STATUS_BAN = "status_ban";
    static constexpr const char* STATUS_NO_CONTRACT = "status_no_contract";
    static constexpr const char* STATUS_CANNOT_PLAY = "status_cannot_play";
    static constexpr const char* STATUS_ALERT = "status_position_alert";
    static constexpr const char* STATUS_AUCTION = "status_on_auction";

    // May be called repeatedly; PitchTemplates::Lineup calls it before it builds any node.
    static void RegisterMissing();
    static platform::render::Color MoraleColor(int moral);
    static platform::render::Color ConditionColor(float condition);
    // Returns a string literal, never null, that the caller must not free; values without a name
    // give an empty text.
    static const char* PositionName(PlayerModel::PlayerPosition position);
    // The natural positions, space-separated.
    static std::string PositionsText(const std::vector<PlayerModel::PlayerPosition>& positions);
};
