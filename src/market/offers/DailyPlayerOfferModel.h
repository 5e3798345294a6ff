#pragma once

#include "core/time/DateTime.h"

#include <memory>
#include <optional>
#include <string>

class PlayerModel;

namespace platform::json {
class Reader;
}

// The signing the server proposes for the user's next match: the user's player, the one set
// against him, and the player on sale until the offer expires.
class DailyPlayerOfferModel {
public:
    enum class State : int { LIVE = 0, PURCHASED = 1, EXPIRED = 2 };

    std::optional<DateTime> NextOfferAtDate;
    std::optional<DateTime> OfferFinishesAtDate;
    std::shared_ptr<PlayerModel> LocalPlayer;
    std::shared_ptr<PlayerModel> OponentPlayer;
    std::shared_ptr<PlayerModel> OfferedPlayer;
    State OfferState = State::LIVE;

    static void Read(platform::json::Reader& in, DailyPlayerOfferModel& model);
    // The marks that need no game data: the local player is the club's, the offered one is the
    // daily offer's. The opponent's mark depends on the user's club (MarkOpponent).
    static void MarkPlayers(DailyPlayerOfferModel& model);
    static void MarkOpponent(DailyPlayerOfferModel& model, const std::string& userClubId);
};
