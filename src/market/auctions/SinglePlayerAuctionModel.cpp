/*
 * Follows one player's auction from its running phase to a won or lost result. An end date pushed
 * by the realtime database is stored, the state is worked out again and a tween timer is rebuilt;
 * when the timer runs out the state becomes WAITING, and one second later the server is asked to
 * close the auction. The close answer, bid list callbacks and end date pushes meet in UpdateState,
 * which also drops the realtime listeners once the end has passed. The model has to be owned by a
 * shared_ptr before it listens, runs a timer or raises events, because those paths use
 * shared_from_this or weak_from_this.
 */
#include "market/auctions/SinglePlayerAuctionModel.h"

#include "core/analytics/IAnalyticsManager.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/locator/Core.h"
#include "core/locator/IAuctionCloser.h"
#include "core/locator/IGameDataView.h"
#include "core/locator/IRealtimeDatabase.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/time/DateUtils.h"
#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/AuctionRoomModel.h"
#include "market/auctions/SinglePlayerAuctionBidList.h"
#include "platform/engine/ThreadCheck.h"
#include "platform/json/DateTime.h"
#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"
#include "platform/tween/TweenManager.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace {

// Drops the event when there is no event system, so state changes work without one.
template <class Event>
void Raise(Event event)
{
    if (Core::events) {
        Core::events->Trigger(std::move(event));
    }
}

} // namespace

SinglePlayerAuctionModel::SinglePlayerAuctionModel()
    : singlePlayerAuctionBidList(std::make_shared<SinglePlayerAuctionBidList>())
{
    // The destructor clears this pointer again, so the list cannot call into a model that is gone.
    singlePlayerAuctionBidList->Listener = this;
}

SinglePlayerAuctionModel::~SinglePlayerAuctionModel()
{
    StopTimer();
    // Detached before the list stops listening, so nothing the list does while stopping can reach
    // this half-destroyed object.
    singlePlayerAuctionBidList->Listener = nullptr;
    singlePlayerAuctionBidList->StopListeningRealtimeChanges();
    // An id of 0 means no listener is registered; StopListeningRealtimeChanges resets it to 0, so
    // a listener removed there is not removed again here.
    if (endDateListener != 0 && Core::RealtimeDatabaseView()) {
        Core::RealtimeDatabaseView()->RemoveListener(endDateListener);
    }
}

IAuctionCloser& SinglePlayerAuctionModel::Interactor()
{
    // Kept after the first call, because StartInteracting and the later StopInteracting have to
    // reach the same closer.
    if (!marketInteractor) {
        marketInteractor = Core::MakeAuctionCloser();
    }
    return *marketInteractor;
}

bool SinglePlayerAuctionModel::IsTimerPlaying() const
{
    // The sequence also spans the one-second pause after the end, so this can be true while the
    // state is already WAITING.
    return tweenTimer && tweenTimer->IsActive();
}

void SinglePlayerAuctionModel::RemoveLocalBidAfterServerError()
{
    singlePlayerAuctionBidList->ForceDumpAcceptedBid();
}

void SinglePlayerAuctionModel::StopTimer()
{
    if (tweenTimer) {
        tweenTimer->Kill();
        tweenTimer.reset();
    }
}

void SinglePlayerAuctionModel::RestartTimer()
{
    // The old timer goes first, so two timers can't both send a close request. An auction without
    // an end date, or already past it, is left with no timer.
    StopTimer();
    if (IsFinished() || !EndDate) {
        return;
    }
    const auto left = std::chrono::duration<float>(*EndDate - Core::dateUtils->GetServerNowTime()).count();
    auto& tweens = platform::tween::TweenManager::Current();
    tweenTimer = tweens.CreateSequence(weak_from_this());
    // IsFinished read the server clock a moment earlier, so the end may have passed since; the
    // clamp turns a slightly negative rest into zero.
    tweenTimer->AppendInterval(std::max(0.0f, left))
        .AppendCallback([this] {
            // Set directly because UpdateState does not produce WAITING; the event lets views show
            // it during the pause.
            AuctionState = State::WAITING;
            Raise(EventSystems::SingleAuctionPlayer::AuctionPlayerUpdated{shared_from_this()});
        })
        .AppendInterval(1.0f)
        .AppendCallback([this] {
            // Cleared before the request goes out: OnApplicationResumed acts only while a timer
            // plays, so a resume during the wait for the answer does not send a second request.
            tweenTimer.reset();
            Resolve();
        });
}

void SinglePlayerAuctionModel::Resolve()
{
    // StartInteracting here is balanced by StopInteracting in both OnSuccess and OnError. The
    // callback is given with a weak reference to this model.
    IAuctionCloser& closer = Interactor();
    closer.StartInteracting();
    closer.ResolveSinglePlayerAuction(shared_from_this(),
        CallbackRef<IInteractorCallback>(static_cast<IInteractorCallback*>(this), weak_from_this()));
}

void SinglePlayerAuctionModel::OnSuccess()
{
    // The end has normally passed by now, which gives WON or LOST; if a later end date came in
    // meanwhile, the auction goes back to LIVE.
    UpdateState();
    Interactor().StopInteracting();
    Raise(EventSystems::SingleAuctionPlayer::AuctionPlayerUpdated{shared_from_this()});
}

void SinglePlayerAuctionModel::OnError(std::optional<ApiError> /*error*/)
{
    // A failed close is settled from the bids known locally, so the auction does not stay in
    // WAITING.
    UpdateState();
    Interactor().StopInteracting();
}

void SinglePlayerAuctionModel::OnAuctionEndDateChanged(const SinglePlayerAuctionBidList::Snapshot& args)
{
    CLUB_ASSERT_MAIN_THREAD("SinglePlayerAuctionModel::OnAuctionEndDateChanged");
    // A failed read or an absent value keeps the previous end date and its timer.
    if (!args) {
        Log::Warning("[SinglePlayerAuctionModel] Error updating realtime value - " + args.GetError().message);
        return;
    }
    if (!args->Exists()) {
        return;
    }
    const nlohmann::json& value = args->Value();
    std::string text;
    // Text and numbers both become text for one parser. Other JSON types leave the text empty and
    // are ignored.
    if (value.is_string()) {
        text = value.get<std::string>();
    } else if (value.is_number()) {
        text = value.dump();
    }
    if (text.empty()) {
        return;
    }
    const auto parsed = platform::json::ParseDateTime(text);
    if (!parsed) {
        Log::Warning(
            "[SinglePlayerAuctionModel] Error parsing end date value: no date in \"" + text.substr(0, 64) + "\"");
        return;
    }
    // The date has to be stored first, since both calls below read it. If the end moves from
    // 10:00:00 to 10:00:30 during the pause, UpdateState turns WAITING back to LIVE and
    // RestartTimer replaces the pending close with a fresh countdown.
    EndDate = *parsed;
    UpdateState();
    RestartTimer();
    Raise(EventSystems::SingleAuctionPlayer::AuctionPlayerUpdated{shared_from_this()});
}

void SinglePlayerAuctionModel::OnApplicationResumed()
{
    // The timer may not have advanced while the application was in the background, so the rest is
    // measured again from server time. If the end passed meanwhile, what remains of the pause is
    // skipped and the close request goes out at once.
    if (!IsTimerPlaying()) {
        return;
    }
    if (!IsFinished()) {
        RestartTimer();
        return;
    }
    StopTimer();
    AuctionState = State::WAITING;
    Raise(EventSystems::SingleAuctionPlayer::AuctionPlayerUpdated{shared_from_this()});
    Resolve();
}

void SinglePlayerAuctionModel::StartListeningRealtimeChanges()
{
    if (listeningRealtimeChangeEvents) {
        return;
    }
    // This subscription outlives StopListeningRealtimeChanges; the flag keeps a later restart from
    // subscribing twice.
    if (!hearsResume && Core::events) {
        hearsResume = true;
        resumed = Core::events->Subscribe(EventSystems::EventCallback<EventSystems::OnApplicationResumed>::Calling(
            [this] { OnApplicationResumed(); }, platform::engine::Owner(weak_from_this())));
    }
    // The path is built from IdBid, so the model must have been read before listening starts.
    // Without a database the id stays 0.
    if (IRealtimeDatabase* database = Core::RealtimeDatabaseView()) {
        endDateListener = database->ListenValue(IRealtimeDatabase::AuctionEndDatePath(IdBid), weak_from_this(),
            [this](const SinglePlayerAuctionBidList::Snapshot& args) { OnAuctionEndDateChanged(args); });
    }
    singlePlayerAuctionBidList->StartListeningRealtimeChanges(IdBid);
    listeningRealtimeChangeEvents = true;
}

void SinglePlayerAuctionModel::StopListeningRealtimeChanges()
{
    // UpdateState comes here at each evaluation after the end, so repeated calls must do nothing.
    // The end timer is left alone: a pending close request still goes out.
    if (!listeningRealtimeChangeEvents) {
        return;
    }
    if (endDateListener != 0 && Core::RealtimeDatabaseView()) {
        Core::RealtimeDatabaseView()->RemoveListener(endDateListener);
    }
    endDateListener = 0;
    singlePlayerAuctionBidList->StopListeningRealtimeChanges();
    listeningRealtimeChangeEvents = false;
}

bool SinglePlayerAuctionModel::IsCurrentUserOnThisAuction() const
{
    const IGameDataView* store = Core::GameDataView();
    // A focused auction counts as the user's even when the bid list holds no bid of theirs.
    if (Player && store && store->GetCurrentFocusedAuctions()
        && store->GetCurrentFocusedAuctions()->contains(Player->Id)) {
        return true;
    }
    return singlePlayerAuctionBidList->IsCurrentUserOnThisAuction();
}

int SinglePlayerAuctionModel::GetCurrentWinningBidHardCoin() const
{
    return singlePlayerAuctionBidList->GetCurrentWinningBidHardCoin();
}

float SinglePlayerAuctionModel::GetCurrentWinningBidSoftCoin() const
{
    return singlePlayerAuctionBidList->GetCurrentWinningBidSoftCoin();
}

int SinglePlayerAuctionModel::GetNextBidHardCoin() const
{
    return GetCurrentWinningBidHardCoin() + Core::configuration->GetAuctionBidHardCoinIncrease();
}

float SinglePlayerAuctionModel::GetNextBidSoftCoinToBeDisplayed() const
{
    // Bids hold soft coins on top of the player's base price. With a base of 10, a winning bid of
    // 2.5 and an increase of 0.5, this shows 13 while GetNextIncrementalBidSoftCoin gives 3.
    const float price = GetPlayerBaseSoftCoin() + GetCurrentWinningBidSoftCoin();
    return price + Core::configuration->GetAuctionBidSoftCoinIncrease();
}

float SinglePlayerAuctionModel::GetNextIncrementalBidSoftCoin() const
{
    return GetCurrentWinningBidSoftCoin() + Core::configuration->GetAuctionBidSoftCoinIncrease();
}

bool SinglePlayerAuctionModel::IsTeamWiningTheAuction(const std::string& teamId) const
{
    return singlePlayerAuctionBidList->IsTeamWiningTheAuction(teamId);
}

bool SinglePlayerAuctionModel::IsFinished() const
{
    if (!EndDate) {
        return false;
    }
    // The comparison is strict: at exactly the end date the auction still counts as running.
    return *EndDate - Core::dateUtils->GetServerNowTime() < DateTime::duration::zero();
}

bool SinglePlayerAuctionModel::IsAuctionBidsListEmpty() const
{
    return singlePlayerAuctionBidList->IsEmpty();
}

std::vector<SinglePlayerAuctionModel::BidRef> SinglePlayerAuctionModel::GetAuctionBidsSorted() const
{
    return singlePlayerAuctionBidList->GetAuctionBidsSorted();
}

SinglePlayerAuctionModel::BidRef SinglePlayerAuctionModel::GetAuctionBidForCurrentUserTeam() const
{
    return singlePlayerAuctionBidList->GetAuctionBidForCurrentUserTeam();
}

float SinglePlayerAuctionModel::GetPlayerBaseSoftCoin() const
{
    return Player ? Player->SoftCoinPrice : 0.0f;
}

void SinglePlayerAuctionModel::AddUserLocalBid(const BidRef& bid)
{
    singlePlayerAuctionBidList->AddUserLocalBid(bid);
}

void SinglePlayerAuctionModel::AddTutorialFakeBid(const BidRef& bid)
{
    singlePlayerAuctionBidList->AddTutorialFakeBid(bid);
}

void SinglePlayerAuctionModel::UpdateState()
{
    // Any evaluation replaces WAITING, so a bid update arriving after the end settles the auction
    // before the close answer does.
    if (!IsFinished()) {
        AuctionState = State::LIVE;
        return;
    }
    const BidRef highest = singlePlayerAuctionBidList->GetHighestAuctionBidModel();
    const IGameDataView* store = Core::GameDataView();
    // Without a bid, a store or a team the result is LOST, as there is nothing to match the
    // highest bid against.
    if (highest && store && store->GetTeam() && highest->TeamId == store->GetTeam()->Id) {
        AuctionState = State::WON;
        if (Core::analiticsManager) {
            Core::analiticsManager->TrackPlayerPurchase(AnalyticsConstants::Market::AUCTION);
        }
    } else {
        AuctionState = State::LOST;
    }
    StopListeningRealtimeChanges();
}

void SinglePlayerAuctionModel::OnBidUpdated(const BidRef& updatedBid)
{
    // State and room list are brought up to date before the bid event, so its handlers see the new
    // state. Without a player the event carries an empty id.
    UpdateState();
    UpdateFocusedAuctionsIfNecessary();
    Raise(EventSystems::SingleAuctionPlayer::AuctionPlayerBidUpdated{Player ? Player->Id : "", updatedBid});
}

void SinglePlayerAuctionModel::OnCurrentUserAcceptedBidLowerThanLocalBid()
{
    UpdateState();
    UpdateFocusedAuctionsIfNecessary();
    Raise(EventSystems::SingleAuctionPlayer::CurrentUserLastBidNotAccepted{Player ? Player->Id : ""});
}

void SinglePlayerAuctionModel::ForceRefreshBiddersList()
{
    UpdateState();
    // The store may hold the last reference to this auction.
    const std::shared_ptr<SinglePlayerAuctionModel> self = weak_from_this().lock();
    auto* const store = Core::GameDataView();
    // The order of the conditions matters: the erase runs before the room is looked up, so the
    // auction leaves the focused ones even when no room is open. It joins the room only if it
    // really was focused, which avoids adding one the room already lists.
    if (Player && store && store->GetCurrentFocusedAuctions()
        && store->GetCurrentFocusedAuctions()->erase(Player->Id) > 0 && store->GetCurrentAuctionRoom() && self) {
        store->GetCurrentAuctionRoom()->Auctions.push_back(self);
    }
    Raise(EventSystems::SingleAuctionPlayer::AuctionPlayerUpdated{self});
    Raise(EventSystems::SingleAuctionPlayer::RefreshAuctionRoomList{});
}

void SinglePlayerAuctionModel::UpdateFocusedAuctionsIfNecessary()
{
    auto* const store = Core::GameDataView();
    const bool focused = Player && store && store->GetCurrentFocusedAuctions()
        && store->GetCurrentFocusedAuctions()->contains(Player->Id);
    // A focused auction keeps its place; otherwise the room list is refreshed.
    if (!focused) {
        ForceRefreshBiddersList();
    }
}

void SinglePlayerAuctionModel::Read(platform::json::Reader& in, SinglePlayerAuctionModel& model)
{
    in.Read("id_bid", model.IdBid);
    in.Read("id_room", model.IdRoom);
    auto player = std::make_shared<PlayerModel>();
    // The new player is taken over only when the field was read, so otherwise Player keeps its old
    // value, null on a fresh model, rather than a blank player.
    if (in.ReadObject("player", *player, &PlayerModel::Read) == platform::json::FieldState::READ) {
        model.Player = std::move(player);
    }
    in.Read("end_date", model.EndDate);
    in.Read("AuctionState", model.AuctionState, StateNames());
}

void SinglePlayerAuctionModel::ReadShared(platform::json::Reader& in, std::shared_ptr<SinglePlayerAuctionModel>& model)
{
    model = std::make_shared<SinglePlayerAuctionModel>();
    Read(in, *model);
}

const platform::json::EnumNames<SinglePlayerAuctionModel::State>& SinglePlayerAuctionModel::StateNames()
{
    // A function-local static is initialised once even with several threads, which matters because
    // auctions can be read on workers.
    static const platform::json::EnumNames<State> names{
        {State::LIVE, "LIVE"},
        {State::WAITING, "WAITING"},
        {State::WON, "WON"},
        {State::LOST, "LOST"},
    };
    return names;
}
