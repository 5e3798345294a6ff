/*
 * Serialises the requested player changes to compact JSON, with one entry per player in list
 * order; no players give an empty array.
 */
#include "livematch/actions/LiveMatchPlayerChangeRequestModel.h"

#include "platform/json/EnumNames.h"

#include <nlohmann/json.hpp>

std::string LiveMatchPlayerChangeRequestModel::ToJson() const
{
    using Json = nlohmann::ordered_json;
    Json players = Json::array();
    for (const LiveMatchPlayerUpdateModel& player : Players) {
        // A position without a name is sent as its number.
        const auto name = PlayerModel::PlayerPositionNames().Name(player.PlayerPosition);
        players.push_back(Json{{"id", player.Id}, {"x", player.X}, {"y", player.Y},
            {"currentPosition", name ? Json(std::string(*name)) : Json(static_cast<int>(player.PlayerPosition))}});
    }
    // Invalid UTF-8 is replaced by U+FFFD, where the default handler would throw.
    return Json{{"players", std::move(players)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}
