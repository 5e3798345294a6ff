#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class AuctionBidModel;
class SingleBidderItem;

// The three highest bidders of an auction, leader on top. A new or raised bid moves the items
// to their new ranks one bid at a time: a raise squashes up, a new club fades in, and with all
// three slots taken the lowest fades out and returns at the new club's rank.
class PlayerAuctionBiddersComponent : public platform::engine::Component {
public:
    using BidRef = std::shared_ptr<AuctionBidModel>;
    static constexpr std::size_t SLOTS = 3;

    // The items below this object when empty.
    std::vector<platform::engine::Ref<SingleBidderItem>> singleBidderComponentsPool;
    float anchorMoveYDelta = 1.0f / 3.0f;
    float animationDuration = 0.3f;

    // The auction's bids, highest first.
    void ConfigureInitialBidders(const std::optional<std::vector<BidRef>>& bids);
    void SpawnNewBidder(const BidRef& bid);

    // The item shown in a slot, or none.
    platform::engine::Ref<SingleBidderItem> ItemInSlot(std::size_t slot) const;
    int BiddersInOrderedList() const { return biddersInOrderedList; }

protected:
    void Awake() override;

private:
    struct Positions {
        int current = -1;
        int next = 0;
    };

    void Initialize();
    Positions SearchBidPositions(const AuctionBidModel& bid);
    void Play(SingleBidderItem& item, int type, int slot, const BidRef& bid, int position);

    std::array<platform::engine::Ref<SingleBidderItem>, SLOTS> orderedBidderItems;
    int biddersInOrderedList = 0;
    std::vector<platform::math::Vec2> positionsAnchorMin;
    std::vector<platform::math::Vec2> positionsAnchorMax;
    bool initialized = false;
};
