/*
 * Keeps one auction's bids in step with the realtime database and works out the highest bid and
 * whether the user takes part. Starting to listen watches for the bids node and also reads it at
 * once; that read refills the accepted map and attaches the child listeners, whose events pass
 * through ReadBid and AddBid to the Listener. The user's own bid takes another path: it counts at
 * once as the local bid, and a timer later swaps it for the accepted one or drops it. The lock
 * covers the map and the values cached from it, not the local bid or the timer.
 */
#include "market/auctions/SinglePlayerAuctionBidList.h"

#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/locator/IRealtimeDatabase.h"
#include "core/log/Log.h"
#include "core/settings/TutorialProgress.h"
#include "market/auctions/AuctionBidModel.h"
#include "platform/engine/Bind.h"
#include "platform/engine/ThreadCheck.h"
#include "platform/json/Mapping.h"
#include "platform/tween/TweenManager.h"
#include "squad/models/TeamModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

using ChildEvent = platform::services::RealtimeDatabaseClient::ChildEvent;

constexpr const char* LISTENER_MISSING_AFTER_DUMP
    = "[SinglePlayerAuctionBidList] Trying to notify listener after accepted bids dump, but Listener is null.";

// Without a club in the store the local bid names its own club.
std::string UserTeamId(const AuctionBidModel& localBid)
{
    if (Core::GameDataView() && Core::GameDataView()->GetTeam()) {
        return Core::GameDataView()->GetTeam()->Id;
    }
    return localBid.TeamId;
}

// Zero means no listener, so a second call does nothing; the handle is zeroed even when there is
// no database to tell.
void Detach(std::uint64_t& listener)
{
    if (listener != 0 && Core::RealtimeDatabaseView()) {
        Core::RealtimeDatabaseView()->RemoveListener(listener);
    }
    listener = 0;
}

// What the server never writes: a bid without its club, coins below zero or not finite, texts
// far past any user name or address.
const char* Implausible(const AuctionBidModel& bid, const nlohmann::json& value)
{
    // The keys are looked up in the raw JSON because HardCoins defaults to 0, and the model alone
    // could not tell a missing amount from a real zero.
    if (!value.contains("team_id") || !value.contains("hard_coins") || bid.TeamId.empty()) {
        return "missing team_id or hard_coins";
    }
    // The finite test is needed beside the sign test: NaN < 0 is false, so NaN would pass the
    // latter.
    if (bid.HardCoins < 0 || !std::isfinite(bid.SoftCoins) || bid.SoftCoins < 0) {
        return "coins out of range";
    }
    return nullptr;
}

} // namespace

SinglePlayerAuctionBidList::~SinglePlayerAuctionBidList()
{
    if (timerSequence) {
        timerSequence->Kill();
    }
}

// Inserts or raises the club's bid under the lock, then updates the cached highest. A club at 40
// that sends 55 ends at 55; a later 50 or a second 55 leaves the stored bid alone, so repeated or
// late events change nothing.
void SinglePlayerAuctionBidList::AddBid(const BidRef& bid)
{
    if (!bid) {
        return;
    }
    const std::lock_guard lock(serverAcceptedAuctionBidsLock);
    if (!serverAcceptedAuctionBids) {
        serverAcceptedAuctionBids.emplace();
    }
    auto [it, added] = serverAcceptedAuctionBids->try_emplace(bid->TeamId, bid);
    // Only a new club moves the version, because the cached look-up asks whether a club is in the
    // map, not how much it offers.
    if (added) {
        ++acceptedBidsVersion;
    }
    if (!added && it->second->HardCoins < bid->HardCoins) {
        it->second = bid;
    }
    // True when the map holds this very object; a bid that was turned away must not reach the
    // cached highest.
    if (it->second == bid) {
        NoteAccepted(it->first, bid);
    }
}

// On equal coins the smaller key wins, matching the sorted list: with clubs A and B both at 70, A
// is kept whichever arrived first. The caller must already hold the lock.
void SinglePlayerAuctionBidList::NoteAccepted(const std::string& key, const BidRef& bid)
{
    if (!highestAccepted || bid->HardCoins > highestAccepted->HardCoins
        || (bid->HardCoins == highestAccepted->HardCoins && key < highestAcceptedKey)) {
        highestAccepted = bid;
        highestAcceptedKey = key;
    }
}

void SinglePlayerAuctionBidList::AddUserLocalBid(const BidRef& bid)
{
    lastLocalUserAuctionBid = bid;
    // The tutorial sends no bid: its own stands as accepted, so the reconciliation finds them equal.
    if (!TutorialProgress::IsTutorialFinished()) {
        AddBid(bid);
    }
    // Each own bid starts the wait afresh, so after several quick bids there is one
    // reconciliation, counted from the last.
    RestartDumpAcceptedBidTimer();
}

void SinglePlayerAuctionBidList::AddTutorialFakeBid(const BidRef& bid)
{
    AddBid(bid);
}

void SinglePlayerAuctionBidList::RestartDumpAcceptedBidTimer()
{
    if (timerSequence) {
        timerSequence->Kill();
    }
    timerSequence = platform::tween::TweenManager::Current().DelayedCall(
        weak_from_this(), DUMP_ACCEPTED_BIDS_IN_LOCAL_DELAY_SECONDS, [this] {
            // Cleared before the dump, so a listener called from it already sees no reconciliation
            // pending.
            timerSequence.reset();
            DumpAcceptedBidToLocalBid();
        });
}

// Cancels the waiting timer first, so that the same reconciliation does not run again later.
void SinglePlayerAuctionBidList::ForceDumpAcceptedBid()
{
    if (timerSequence) {
        timerSequence->Kill();
        timerSequence.reset();
    }
    DumpAcceptedBidToLocalBid();
}

bool SinglePlayerAuctionBidList::IsReconciliationPending() const
{
    // The pointer itself is the flag, which is why the timer's callback and ForceDumpAcceptedBid
    // both reset it.
    return timerSequence != nullptr;
}

// Ends the optimistic phase. With no accepted bids, or none from the user's club, the local bid is
// dropped and the bidders list refreshed; otherwise the accepted bid becomes the local one. The
// lock is released before the Listener is called, since a listener may query this list and the
// mutex is not recursive.
void SinglePlayerAuctionBidList::DumpAcceptedBidToLocalBid()
{
    CLUB_ASSERT_MAIN_THREAD("SinglePlayerAuctionBidList::DumpAcceptedBidToLocalBid");
    BidRef accepted;
    bool empty = true;
    {
        const std::lock_guard lock(serverAcceptedAuctionBidsLock);
        if (serverAcceptedAuctionBids && !serverAcceptedAuctionBids->empty()) {
            empty = false;
            const std::string team = Core::GameDataView() && Core::GameDataView()->GetTeam()
                ? Core::GameDataView()->GetTeam()->Id
                : std::string();
            if (const auto it = serverAcceptedAuctionBids->find(team); it != serverAcceptedAuctionBids->end()) {
                accepted = it->second;
            }
        }
    }
    if (empty) {
        lastLocalUserAuctionBid = nullptr;
        if (Listener) {
            Log::Debug("[SinglePlayerAuctionBidList] Notifying the list is empty");
            Listener->ForceRefreshBiddersList();
        }
        return;
    }
    if (!accepted) {
        lastLocalUserAuctionBid = nullptr;
        if (Listener) {
            Listener->ForceRefreshBiddersList();
            Log::Debug("[SinglePlayerAuctionBidList] Forcing refresh bidder list.");
        } else {
            Log::Warning(LISTENER_MISSING_AFTER_DUMP);
        }
        return;
    }
    const BidRef old = lastLocalUserAuctionBid;
    lastLocalUserAuctionBid = accepted;
    if (!Listener) {
        Log::Warning(LISTENER_MISSING_AFTER_DUMP);
        return;
    }
    // Without a local bid to compare with (a late failure after an earlier dump) nothing changed
    // that the screens do not already show.
    if (!old) {
        return;
    }
    // With a local bid of 80, an accepted 60 raises this call and then OnBidUpdated, an accepted
    // 90 raises OnBidUpdated alone, and an accepted 80 raises neither.
    if (accepted->HardCoins < old->HardCoins) {
        Listener->OnCurrentUserAcceptedBidLowerThanLocalBid();
    }
    if (accepted->HardCoins != old->HardCoins) {
        Listener->OnBidUpdated(accepted);
    }
}

std::vector<SinglePlayerAuctionBidList::BidRef> SinglePlayerAuctionBidList::GetAuctionBidsSorted() const
{
    std::map<std::string, BidRef> copy;
    {
        // The lock is held just for the copy, which duplicates pointers and not bids; merging and
        // sorting then work on the copy.
        const std::lock_guard lock(serverAcceptedAuctionBidsLock);
        if (serverAcceptedAuctionBids) {
            copy = *serverAcceptedAuctionBids;
        }
    }
    if (lastLocalUserAuctionBid) {
        // The null only reserves the club's slot. Testing added first keeps it from being
        // dereferenced, and the clone fills it at once.
        auto [it, added] = copy.try_emplace(UserTeamId(*lastLocalUserAuctionBid), nullptr);
        if (added || it->second->HardCoins < lastLocalUserAuctionBid->HardCoins) {
            it->second = lastLocalUserAuctionBid->Clone();
        }
    }
    std::vector<BidRef> bids;
    bids.reserve(copy.size());
    for (auto& entry : copy) {
        bids.push_back(std::move(entry.second));
    }
    // A stable sort leaves clubs with equal coins in the map's key order, the tie rule that
    // NoteAccepted must match.
    std::stable_sort(bids.begin(), bids.end(),
        [](const BidRef& x, const BidRef& y) { return AuctionBidModel::BidComparerHigherOfferFirst(*x, *y) < 0; });
    return bids;
}

SinglePlayerAuctionBidList::BidRef SinglePlayerAuctionBidList::GetHighestAuctionBidModel() const
{
    // This runs before the lock below is taken, because IsAcceptedBidsEmpty locks the same mutex.
    if (IsAcceptedBidsEmpty()) {
        return lastLocalUserAuctionBid;
    }
    // The first of GetAuctionBidsSorted without copying the map: the map's own first, unless the
    // local bid, standing in for the user's club where it offers more, goes before it.
    const std::string localKey = lastLocalUserAuctionBid ? UserTeamId(*lastLocalUserAuctionBid) : std::string();
    BidRef best;
    bool bestIsLocal = false;
    {
        const std::lock_guard lock(serverAcceptedAuctionBidsLock);
        best = highestAccepted;
        if (lastLocalUserAuctionBid) {
            const int local = lastLocalUserAuctionBid->HardCoins;
            // The local bid stands in for its club when the club has no accepted bid or a lower
            // one; on equal coins the accepted bid stays.
            bool standsIn = true;
            if (serverAcceptedAuctionBids) {
                const auto own = serverAcceptedAuctionBids->find(localKey);
                standsIn = own == serverAcceptedAuctionBids->end() || own->second->HardCoins < local;
            }
            // If the cached highest belongs to the user's club, standing in already means offering
            // more. Otherwise the local bid needs more coins or, on a tie, the smaller key: a
            // local 70 from club B loses to A at 70 but goes before C at 70.
            if (standsIn
                && (!best || highestAcceptedKey == localKey || local > best->HardCoins
                    || (local == best->HardCoins && localKey < highestAcceptedKey))) {
                best = lastLocalUserAuctionBid;
                bestIsLocal = true;
            }
        }
    }
    if (!best) {
        return lastLocalUserAuctionBid;
    }
    // As in the sorted list, the local bid goes out as a copy and an accepted bid as the shared
    // object.
    return bestIsLocal ? best->Clone() : best;
}

int SinglePlayerAuctionBidList::GetCurrentWinningBidHardCoin() const
{
    const BidRef highest = GetHighestAuctionBidModel();
    return highest ? highest->HardCoins : 0;
}

float SinglePlayerAuctionBidList::GetCurrentWinningBidSoftCoin() const
{
    const BidRef highest = GetHighestAuctionBidModel();
    return highest ? highest->SoftCoins : 0.0f;
}

bool SinglePlayerAuctionBidList::IsTeamWiningTheAuction(const std::string& teamId) const
{
    // The local bid counts here, so the user's club can be winning before the server has accepted
    // anything.
    const BidRef highest = GetHighestAuctionBidModel();
    return highest && highest->TeamId == teamId;
}

bool SinglePlayerAuctionBidList::IsCurrentUserOnThisAuction() const
{
    if (lastLocalUserAuctionBid) {
        return true;
    }
    const IGameDataView* store = Core::GameDataView();
    if (!store || !store->GetTeam()) {
        return false;
    }
    const std::string& team = store->GetTeam()->Id;
    const std::lock_guard lock(serverAcceptedAuctionBidsLock);
    if (!serverAcceptedAuctionBids) {
        return false;
    }
    // The room asks every auction this each frame a bid arrives; the answer stands until the map's
    // clubs or the user's club change.
    if (!ownBidLookup.valid || ownBidLookup.version != acceptedBidsVersion || ownBidLookup.team != team) {
        ownBidLookup = {acceptedBidsVersion, team, serverAcceptedAuctionBids->contains(team), true};
    }
    return ownBidLookup.found;
}

bool SinglePlayerAuctionBidList::IsEmpty() const
{
    return IsAcceptedBidsEmpty() && !lastLocalUserAuctionBid;
}

bool SinglePlayerAuctionBidList::IsAcceptedBidsEmpty() const
{
    const std::lock_guard lock(serverAcceptedAuctionBidsLock);
    return !serverAcceptedAuctionBids || serverAcceptedAuctionBids->empty();
}

SinglePlayerAuctionBidList::BidRef SinglePlayerAuctionBidList::GetAuctionBidForCurrentUserTeam() const
{
    // This is the local bid alone; the club's accepted bid shows up here only once a dump has
    // copied it over.
    return lastLocalUserAuctionBid;
}

void SinglePlayerAuctionBidList::StartListeningRealtimeChanges(const std::string& id)
{
    // Stored first, because both calls below build their paths from it. The node listener serves
    // an auction that has no bids yet, the read one that has some.
    bidId = id;
    StartListeningBidIdNode();
    GetInitialBids();
}

void SinglePlayerAuctionBidList::StopListeningRealtimeChanges()
{
    StopListeningBidIdNode();
    StopListeningBidsListNode();
}

void SinglePlayerAuctionBidList::StartListeningBidIdNode()
{
    IRealtimeDatabase* database = Core::RealtimeDatabaseView();
    // A listener already attached is kept, so repeated starts do not stack up.
    if (!database || bidNodeListener != 0) {
        return;
    }
    bidNodeListener = database->ListenChild(IRealtimeDatabase::AuctionPath(bidId), ChildEvent::ADDED, weak_from_this(),
        [this](const Snapshot& args) { BidNodeChildAdded(args); });
}

void SinglePlayerAuctionBidList::StopListeningBidIdNode()
{
    Detach(bidNodeListener);
}

void SinglePlayerAuctionBidList::StartListeningBidsListNode()
{
    // The child listeners are attached in the read's callback, so they are not yet in place when
    // this returns.
    GetInitialBids();
}

void SinglePlayerAuctionBidList::StopListeningBidsListNode()
{
    Detach(bidsAddedListener);
    Detach(bidsChangedListener);
}

void SinglePlayerAuctionBidList::BidNodeChildAdded(const Snapshot& args)
{
    CLUB_ASSERT_MAIN_THREAD("SinglePlayerAuctionBidList::BidNodeChildAdded");
    // Other children of the auction node are ignored; once the bids node exists, the read takes
    // over from this listener.
    if (args && args->Key() == "bids") {
        StopListeningBidIdNode();
        GetInitialBids();
    }
}

void SinglePlayerAuctionBidList::GetInitialBids()
{
    IRealtimeDatabase* database = Core::RealtimeDatabaseView();
    if (!database) {
        return;
    }
    database->Read(IRealtimeDatabase::AuctionBidsPath(bidId), weak_from_this(), [this](const Snapshot& snapshot) {
        // A failed or empty read leaves the map and the node listener as they are, but the child
        // listeners below are attached all the same.
        if (snapshot && snapshot->HasChildren()) {
            StopListeningBidIdNode();
            std::vector<BidRef> bids;
            // The bids are parsed before the lock is taken, so the Listener call and the logging
            // in ReadBid happen outside it. Unusable bids are skipped one by one.
            for (const auto& child : snapshot->Children()) {
                if (BidRef bid = ReadBid(child)) {
                    bids.push_back(std::move(bid));
                }
            }
            {
                // The map, its version and the cached highest are reset under one lock, or the
                // caches would describe clubs that are gone. The block ends before the loop below
                // because AddBid takes the lock itself.
                const std::lock_guard lock(serverAcceptedAuctionBidsLock);
                serverAcceptedAuctionBids.emplace();
                ++acceptedBidsVersion;
                highestAccepted = nullptr;
                highestAcceptedKey.clear();
            }
            for (const auto& bid : bids) {
                AddBid(bid);
            }
        }
        // One pair of child listeners at a time: a new child-added listener hears every child
        // that exists anyway, so the old pair would only report each bid twice.
        StopListeningBidsListNode();
        // The database is looked up again because this callback may run well after the read was
        // asked for.
        if (IRealtimeDatabase* db = Core::RealtimeDatabaseView()) {
            const auto path = IRealtimeDatabase::AuctionBidsPath(bidId);
            // One handler serves both events, since AddBid treats a new club and a raised offer
            // alike.
            const auto onBid = [this](const Snapshot& args) { OnBidsUpdated(args); };
            bidsAddedListener = db->ListenChild(path, ChildEvent::ADDED, weak_from_this(), onBid);
            bidsChangedListener = db->ListenChild(path, ChildEvent::CHANGED, weak_from_this(), onBid);
        }
    });
}

SinglePlayerAuctionBidList::BidRef SinglePlayerAuctionBidList::ReadBid(
    const platform::services::DataSnapshot& child) const
{
    const nlohmann::json& value = child.Value();
    // The key is cut to 64 bytes, which bounds what a bad child can add to the log.
    const auto warn = [&child](std::string_view why) {
        Log::Warning(
            "[SinglePlayerAuctionBidList] Dropping bid " + child.Key().substr(0, 64) + ": " + std::string(why));
    };
    if (!value.is_object()) {
        warn("not an object");
        return nullptr;
    }
    // Lengths are measured on the raw value, before its texts are copied into a model: 2048 bytes
    // pass, 2049 do not. A missing or non-string field is left to the steps below.
    for (const char* key : {"user_name", "user_picture", "user_id", "team_id"}) {
        const auto it = value.find(key);
        if (it != value.end() && it->is_string() && it->get_ref<const std::string&>().size() > MAX_BID_TEXT_BYTES) {
            warn(std::string(key) + " too long");
            return nullptr;
        }
    }
    auto parsed = platform::json::ParseValue<AuctionBidModel>(value, "AuctionBidModel", &AuctionBidModel::Read);
    if (!parsed.Ok()) {
        warn(parsed.warnings.empty() ? parsed.error : parsed.warnings.front());
        return nullptr;
    }
    if (const char* why = Implausible(*parsed.model, value)) {
        warn(why);
        return nullptr;
    }
    auto bid = std::make_shared<AuctionBidModel>(std::move(*parsed.model));
    // The price comes from the auction and replaces whatever the JSON held under that name;
    // without a Listener it is 0.
    bid->BaseSoftCoinsForPlayer = Listener ? Listener->GetPlayerBaseSoftCoin() : 0.0f;
    return bid;
}

void SinglePlayerAuctionBidList::OnBidsUpdated(const Snapshot& args)
{
    CLUB_ASSERT_MAIN_THREAD("SinglePlayerAuctionBidList::OnBidsUpdated");
    if (!args) {
        Log::Warning("[SinglePlayerAuctionBidList] Error updating realtime bid - " + args.GetError().message);
        return;
    }
    if (!args->Exists() || !args->HasChildren()) {
        return;
    }
    // A bid arriving shows that the bids node exists, so there is nothing left for the node
    // listener to wait for.
    StopListeningBidIdNode();
    const BidRef bid = ReadBid(*args);
    if (!bid) {
        return;
    }
    // Stored before the Listener is told, so that a query made from its callback already counts
    // this bid.
    AddBid(bid);
    // A bid with the same hard coins as the local one is stored but not reported: against a local
    // 80, an arriving 80 stays quiet and an 85 is passed on.
    const bool report = !lastLocalUserAuctionBid || lastLocalUserAuctionBid->HardCoins != bid->HardCoins;
    if (!Listener) {
        Log::Warning("[SinglePlayerAuctionBidList] Trying to notify listener of a bid update, but Listener is null.");
        return;
    }
    if (report) {
        Listener->OnBidUpdated(bid);
    }
}
