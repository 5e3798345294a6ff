#pragma once

#include <string>

namespace platform::json {
class Reader;
}

// A "match-error" message. The code is kept as sent: codes outside the table are the generic error.
class LiveMatchSocketErrorModel {
public:
    enum class ErrorCodes : int {
        GENERIC_ERROR = 1,
        MATCH_NOT_FOUND = 2,
        MATCH_NOT_STARTED = 3,
        TRAINING_BOOST_ALREADY_APPLIED = 4,
        CHANGE_TACTICS_ERROR = 5,
        TEAM_NOT_FOUND = 6,
        SUBSTITUTION_ERROR = 7,
        SUBSTITUTION_LIMIT = 8,
        SUBSTITUTION_PLAYER_OUT_NOT_FOUND = 9,
        SUBSTITUTION_PLAYER_OUT_EJECTED = 10,
        SUBSTITUTION_PLAYER_OUT_REPLACED = 11,
        SUBSTITUTION_PLAYER_IN_NOT_FOUND = 12,
        SUBSTITUTION_PLAYER_IN_EJECTED = 13,
        SUBSTITUTION_PLAYER_IN_REPLACED = 14,
    };

    int ErrorCode = 0;
    std::string ErrorMessage;

    // Whether the server's own text is for the user (codes 1, 2, 3 and 6).
    static bool ShowsServerMessage(int errorCode);

    static void Read(platform::json::Reader& in, LiveMatchSocketErrorModel& model);
};
