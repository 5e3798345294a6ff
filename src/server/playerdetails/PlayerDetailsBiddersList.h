#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <array>
#include <memory>
#include <vector>

namespace platform::engine {
class GameObject;
}

class AuctionBidModel;

// The three highest bidders of an auction, the leader first: each slot shows the club's user
// name and its offer, the user's own club in its own colour.
class PlayerDetailsBiddersList : public platform::engine::Component {
public:
    static constexpr std::size_t SLOTS = 3;

    // Replaces the list with the first three of `bids`, highest first.
    void ConfigureInitialBidders(const std::vector<std::shared_ptr<AuctionBidModel>>& bids);
    // One new or raised bid takes its club's place by rank.
    void SpawnNewBidder(const std::shared_ptr<AuctionBidModel>& bid);
    const std::vector<std::shared_ptr<AuctionBidModel>>& ShownBids() const { return shown; }

private:
    void Redraw();

    std::vector<std::shared_ptr<AuctionBidModel>> shown;
};
