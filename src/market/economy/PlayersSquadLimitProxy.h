#pragma once

class PlayerModel;

// The squad-size rules tested before every signing, bid and sale. A refusal shows its toast.
class PlayersSquadLimitProxy {
public:
    static constexpr int MIN_PLAYERS = 15;
    static constexpr int MAX_PLAYERS = 27;

    // Squad players plus the live auctions the user takes part in stay below the maximum.
    bool CanAcquireNewPlayer() const;
    // More than the minimum of players not on an auction of their own.
    bool CanSellPlayer() const;
    // A further bid in an auction already counted is always allowed.
    bool CanBidForPlayer(const PlayerModel& playerToBidFor) const;
};
