/*
 * Lists the server's error codes as plain integers, so they compare directly with
 * ApiError::ErrorCode and a code without a constant here can still be carried. Zero is not among
 * them, since ApiError uses it for a transport failure.
 */
#pragma once

// The error codes of the server's "error" object.
class ApiErrorCodes {
public:
    // This and the next value belong to the same number space as the small codes below, so one
    // comparison covers both.
    static constexpr int LOGICAL_ERROR = 400;
    static constexpr int UNAUTHORIZED = 401;
    static constexpr int AUCTION_PLACE_BID_NOT_ENOUGH_HARD_COINS = 1;
    static constexpr int AUCTION_PLACE_BID_TOO_LOW = 2;
    static constexpr int AUCTION_PLACE_BID_AUCTION_CLOSED = 3;
    static constexpr int PARAMETER_NOT_FOUND = 7;
    static constexpr int REGISTER_FAILED = 8;
    static constexpr int MANAGER_DUPLICATED = 9;
    static constexpr int MANAGER_NOT_FOUND = 10;
    static constexpr int TEAM_NOT_FOUND = 11;
    static constexpr int PLAYER_NOT_FOUND = 12;
    static constexpr int PLAYERS_MUST_BE_AN_ARRAY = 13;
    static constexpr int SHOP_ITEM_NOT_FOUND = 14;
    static constexpr int SHOP_ITEM_ACQUIRED = 15;
    static constexpr int CURRENT_BALANCE_IS_NOT_ENOUGH = 16;
    static constexpr int ALREADY_FRIENDLY_SCHEDULED = 36;
    static constexpr int ANOTHER_SESSION = 50;
};
