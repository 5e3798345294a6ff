/*
 * Keeps a small pool of bidder items in step with the ranking of an auction.
 * ConfigureInitialBidders fills the slots from the top, and SpawnNewBidder then works in one bid
 * at a time: it looks up the bid's rank and the club's present slot, shifts the items between them
 * down and places the club's item. The slot array and the count of shown bidders describe the
 * ranking together; slots from the count on may hold old items and must not be read as shown.
 */
#include "server/market/PlayerAuctionBiddersComponent.h"

#include "market/auctions/AuctionBidModel.h"
#include "platform/engine/GameObject.h"
#include "server/market/SingleBidderItem.h"

using Animation = SingleBidderItem::AnimationType;

void PlayerAuctionBiddersComponent::Awake()
{
    Initialize();
}

// Runs once, from Awake or from the first call that needs the slots, whichever comes first, so
// bids may be configured before Awake.
void PlayerAuctionBiddersComponent::Initialize()
{
    if (initialized) return;
    if (singleBidderComponentsPool.empty()) {
        auto& self = GetGameObject();
        for (std::size_t i = 0; i < self.ChildCount(); ++i) {
            if (auto item = self.GetChild(i)->GetComponent<SingleBidderItem>())
                singleBidderComponentsPool.push_back(item);
        }
    }
    // More items than slots could never be shown.
    if (singleBidderComponentsPool.size() > SLOTS) singleBidderComponentsPool.resize(SLOTS);
    const float d = anchorMoveYDelta;
    for (std::size_t i = 0; i < singleBidderComponentsPool.size(); ++i) {
        // Anchors count upwards from the bottom, slots downwards from the top. With a delta of
        // 1/3, slot 0 spans 2/3 to 1 and slot 2 spans 0 to 1/3.
        positionsAnchorMin.push_back({0, 1 - d * float(i) - d});
        positionsAnchorMax.push_back({1, 1 - d * float(i)});
    }
    initialized = true;
}

platform::engine::Ref<SingleBidderItem> PlayerAuctionBiddersComponent::ItemInSlot(std::size_t slot) const
{
    return slot < orderedBidderItems.size() && int(slot) < biddersInOrderedList ? orderedBidderItems[slot] : nullptr;
}

void PlayerAuctionBiddersComponent::Play(SingleBidderItem& item, int type, int slot, const BidRef& bid, int position)
{
    item.PlayPositioningAnimation(Animation(type), positionsAnchorMin[std::size_t(slot)],
        positionsAnchorMax[std::size_t(slot)], animationDuration, bid, position);
}

void PlayerAuctionBiddersComponent::ConfigureInitialBidders(const std::optional<std::vector<BidRef>>& bids)
{
    biddersInOrderedList = 0;
    if (!bids) return;
    Initialize();
    // Goes by the pool, not the bids: bids beyond the last item are left out, and items without a
    // bid are hidden and so free for SpawnNewBidder.
    for (std::size_t p = 0; p < singleBidderComponentsPool.size(); ++p) {
        const auto& item = singleBidderComponentsPool[p];
        if (!item) continue;
        if (p < bids->size()) {
            item->GetGameObject().SetActive(true);
            Play(*item, int(Animation::MOVE_ONLY), int(p), (*bids)[p], int(p));
            orderedBidderItems[p] = item;
            ++biddersInOrderedList;
        } else {
            item->GetGameObject().SetActive(false);
        }
    }
}

PlayerAuctionBiddersComponent::Positions PlayerAuctionBiddersComponent::SearchBidPositions(const AuctionBidModel& bid)
{
    Positions found;
    for (int i = 0; i < biddersInOrderedList; ++i) {
        const auto shown = orderedBidderItems[std::size_t(i)]->GetAuctionBidModel();
        if (!shown) continue;
        // The amounts fall from slot to slot, so the last match gives the rank. With 30, 20 and 10
        // shown, a bid of 25 gets slot 1; a bid of 20 also gets slot 1, above its equal.
        if (bid.HardCoins < shown->HardCoins) found.next = i + 1;
        if (bid.TeamId == shown->TeamId) found.current = i;
    }
    return found;
}

void PlayerAuctionBiddersComponent::SpawnNewBidder(const BidRef& bid)
{
    if (!bid) return;
    Initialize();
    const Positions at = SearchBidPositions(*bid);
    const int pool = int(singleBidderComponentsPool.size());
    // Below every shown bidder with no slot left, or a shown club falling below its own slot:
    // there is no place to show it.
    if (at.next >= pool || (at.current >= 0 && at.next > at.current)) return;
    const int start = at.current >= 0 ? at.current : biddersInOrderedList - 1;
    platform::engine::Ref<SingleBidderItem> moved = orderedBidderItems[0];
    bool disappearing = false;
    // Runs from the bottom up, so slot s + 1 is already vacated when an item moves into it. With
    // 30, 20 and 10 shown, a new club's 25 sends the item of the 10 to slot 1 with the new bid,
    // then moves the 20 to slot 2.
    for (int s = start; s >= at.next; --s) {
        const auto item = orderedBidderItems[std::size_t(s)];
        if (!item) continue;
        if (s == at.current) {
            Play(*item, int(Animation::MOVE_AND_SQUASH), at.next, bid, at.next);
            moved = item;
        } else if (s == pool - 1) {
            Play(*item, int(Animation::DISSAPPEAR), at.next, bid, at.next);
            moved = item;
            disappearing = true;
        } else {
            Play(*item, int(Animation::MOVE_ONLY), s + 1, nullptr, -1);
            orderedBidderItems[std::size_t(s + 1)] = item;
        }
    }
    // A new club with a slot still free takes the first hidden item of the pool, and the count
    // grows by one.
    if (at.current < 0 && !disappearing) {
        for (const auto& item : singleBidderComponentsPool) {
            if (!item || item->GetGameObject().ActiveSelf()) continue;
            item->GetGameObject().SetActive(true);
            ++biddersInOrderedList;
            Play(*item, int(Animation::APPEAR), at.next, bid, at.next);
            moved = item;
            break;
        }
    }
    orderedBidderItems[std::size_t(at.next)] = moved;
}
