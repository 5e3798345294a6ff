/*
 * Turns the raw answer to each player request into changes of the shared GameData, the coin
 * balances and the analytics. OnDataModelUpdate picks the deserializer and the step by request id;
 * the step changes the squad, the money or the second coach, and events tell the rest of the game.
 * Squad changes come before the events that announce them, so a listener that reads GameData sees
 * the new state. UpdateCachedPlayer and ApplyTrainedPlayers write into the squad's existing
 * objects, found by id, while a full player list replaces those objects.
 */
#include "server/players/PlayerDataReceiver.h"

#include "club/personaltrainer/PlayerSkillBoostResult.h"
#include "club/secondcoach/SecondCoachLevels.h"
#include "club/secondcoach/SecondCoachModel.h"
#include "club/training/TrainingResultModel.h"
#include "core/analytics/AnalyticsConstants.h"
#include "core/analytics/IAnalyticsManager.h"
#include "core/api/DeserializerPool.h"
#include "core/api/IDeserializer.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/log/Log.h"
#include "core/time/DateUtils.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "market/offers/PromisesOfferModel.h"
#include "market/scouting/ScoutingModel.h"
#include "server/api/AnswerSteps.h"
#include "server/gamedata/GameData.h"
#include "server/players/PlayersInteractor.h"
#include "server/social/AchievementIDs.h"
#include "server/social/ISocialNetwork.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/PlayerUpdateModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

using Id = PlayersInteractor::RequestId;
using Currency = AnalyticsConstants::VirtualCurrencyName;

using AnswerSteps::Amount;
using AnswerSteps::ChargeHard;
using AnswerSteps::ChargeSoft;
using AnswerSteps::GainSoft;
using AnswerSteps::Raise;
using AnswerSteps::Team;
using AnswerSteps::TrackSpend;
using AnswerSteps::Unlock;

void UpdateRating()
{
    if (const auto team = Team()) {
        team->UpdateGeneralRating();
    }
}

// Only the LIVE state counts, whereas PlayerServerSynchronization treats every state other than
// NO_LIVE as a match.
bool IsLiveMatchPlaying()
{
    return Core::GameData && Core::GameData->LiveMatchState
        && Core::GameData->LiveMatchState->State == LiveMatchState::LIVE;
}

// The player is updated first and the coins follow. A negative cost counts as 0, so an answer
// can't credit coins through the charge.
void ApplySkillBoost(const std::shared_ptr<PlayerSkillBoostResult>& result)
{
    if (!result) {
        return;
    }
    PlayerDataReceiver::UpdateCachedPlayer(result->Player);
    const int cost = std::max(result->HardCoinCost, 0);
    ChargeHard(cost);
    TrackSpend(Currency::COIN, static_cast<float>(cost), "personal_trainer");
}

template <class T, class Apply>
void Read(const std::shared_ptr<IDeserializer<T>>& reader, const std::string& data, Apply apply)
{
    AnswerSteps::Read(reader, data, std::move(apply));
}

// Wraps a step so that its event follows it. The step is a plain function pointer captured by
// value, so the returned callable depends on nothing in the caller's frame. A null result skips
// the step but still raises the event, with a null payload, so listeners must check for it. The
// steps passed here can therefore rely on a result, though not on a player inside it.
template <class Event>
auto Announcing(void (*applyStep)(const std::shared_ptr<PlayerUpdateModel>&))
{
    return [applyStep](std::shared_ptr<PlayerUpdateModel> result) {
        if (applyStep && result) {
            applyStep(result);
        }
        Raise(Event{result});
    };
}

void UpdateFromPlayer(const std::shared_ptr<PlayerUpdateModel>& result)
{
    PlayerDataReceiver::UpdateCachedPlayer(result->Player);
}

} // namespace

// Without a deserializer pool the answer is dropped and no event is raised. Ids without a case are
// ignored.
void PlayerDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    const auto& pool = Core::DeserializerPool;
    if (!pool) {
        return;
    }
    switch (static_cast<Id>(requestId)) {
    case Id::TRAIN_PLAYERS:
        Read(pool->TrainingResultDeserializer, data, &ApplyTraining);
        return;
    case Id::TUTORIAL_TRAIN_PLAYERS:
        Read(pool->TrainingResultDeserializer, data, &ApplyTutorialTraining);
        return;
    case Id::PURCHASE_PLAYER:
        // An empty purchase answer is dropped before it reaches the deserializer, so it neither
        // adds a player nor charges anything.
        if (!data.empty()) {
            Read(pool->PlayerUpdateDeserializer, data, &ApplyPurchase);
        }
        return;
    case Id::GET_PLAYERS:
        if (pool->PlayerDeserializer) {
            pool->PlayerDeserializer->DeserializeList(data, [](IDeserializer<PlayerModel>::ListResult result) {
                const auto team = Team();
                // Without a list the squad stays as it is.
                if (!result.model || !team) {
                    return;
                }
                // The list is rebuilt from new objects, so a PlayerModel pointer taken before this
                // no longer refers to a squad member.
                team->Players.clear();
                for (PlayerModel& player : *result.model) {
                    team->Players.push_back(std::make_shared<PlayerModel>(std::move(player)));
                }
                // Loops over a copy of the list, because a listener may change team->Players while
                // the events go out, which would invalidate the iterators. The events wait until
                // the whole squad is in place.
                for (const auto& player : std::vector(team->Players)) {
                    Raise(EventSystems::DataReceived::PlayerDataReceived{player});
                }
            });
        }
        return;
    case Id::RENEW_PLAYER:
        Read(
            pool->PlayerUpdateDeserializer, data, Announcing<EventSystems::DataReceived::PlayerRenewed>(&ApplyRenewal));
        return;
    case Id::SELL_PLAYER:
        Read(pool->PlayerUpdateDeserializer, data, Announcing<EventSystems::DataReceived::PlayerSold>(&ApplySale));
        return;
    case Id::SET_PLAYER_ON_AUCTION:
        Read(pool->PlayerUpdateDeserializer, data,
            Announcing<EventSystems::DataReceived::PlayerPutOnAuction>(&UpdateFromPlayer));
        return;
    case Id::CANCEL_PLAYER_ON_AUCTION:
        Read(pool->PlayerUpdateDeserializer, data,
            Announcing<EventSystems::DataReceived::PlayerCancelOnAuction>(&UpdateFromPlayer));
        return;
    case Id::UPDATE_PLAYER_SKILLS:
        Read(pool->PlayerSkillBoostResultDeserializer, data, &ApplySkillBoost);
        return;
    case Id::CHANGE_NAME_AND_DORSAL:
        Read(pool->PlayerDeserializer, data,
            [](const std::shared_ptr<PlayerModel>& player) { UpdateCachedPlayer(player); });
        return;
    case Id::UPDATE_PLAYERS:
        // The client keeps its own line-up; the answer is not read.
        return;
    }
}

// The event goes out even for a null result, so a listener waiting for the training to end gets
// its signal; it must check the result before using it.
void PlayerDataReceiver::ApplyTraining(const std::shared_ptr<TrainingResultModel>& result)
{
    if (result) {
        ApplyTrainedPlayers(result->TrainedPlayers);
        UpdateSecondCoach(
            result->SecondCoachImprovements.TrainingExperiencePoints, result->SecondCoachImprovements.newTrainingCards);
        if (const auto team = Team()) {
            // A negative number of required trainings is stored as 0.
            team->RequiredTrainings = std::max(result->TeamImprovements.TeamRequiredTrainings, 0);
        }
    }
    Raise(EventSystems::DataReceived::TrainingResultDataReceived{result});
}

// Rewrites the answer to fit the user's own squad before applying it as ApplyTraining would: the
// trained entries take over the ids of squad players, and the offered cards are built from the
// coach's present ones. The changed result is also what the event carries. Unlike ApplyTraining,
// it leaves RequiredTrainings alone.
void PlayerDataReceiver::ApplyTutorialTraining(const std::shared_ptr<TrainingResultModel>& result)
{
    if (result) {
        std::vector<std::shared_ptr<PlayerModel>> eligible;
        if (const auto team = Team()) {
            for (const auto& player : team->Players) {
                // The player still marked for the tutorial auction must not use up one of the
                // trained entries.
                if (player && player->CurrentPositionInField != PlayerModel::PlayerPosition::TUTORIAL_AUCTION) {
                    eligible.push_back(player);
                }
            }
        }
        // Pairs the two lists by index up to the shorter one. With 3 eligible players and 5
        // trained entries, the first three entries are renamed and the last two keep the ids they
        // came with.
        const std::size_t renamed = std::min(eligible.size(), result->TrainedPlayers.size());
        for (std::size_t i = 0; i < renamed; ++i) {
            result->TrainedPlayers[i].PlayerId = eligible[i]->Id;
        }
        ApplyTrainedPlayers(result->TrainedPlayers);
        const auto coach = Core::GameData ? Core::GameData->SecondCoach : nullptr;
        if (coach && !coach->TrainingCards.empty()) {
            std::vector<TrainingCardModel> cards;
            // Takes at most the first three cards. The coach has at least one here, so
            // cards.front() below exists.
            for (std::size_t i = 0; i < std::min<std::size_t>(coach->TrainingCards.size(), 3); ++i) {
                cards.emplace_back().CloneFromOther(coach->TrainingCards[i]);
            }
            // The raised level goes into the copy meant for the result; the entry in
            // coach->TrainingCards is not written.
            cards.front().Level += 1;
            result->SecondCoachImprovements.newTrainingCards = std::move(cards);
        }
        // Passes no cards even when the result now offers some, so a level-up due from the
        // experience is held one point short instead of being granted here.
        UpdateSecondCoach(result->SecondCoachImprovements.TrainingExperiencePoints, {});
    }
    Raise(EventSystems::DataReceived::TrainingResultDataReceived{result});
}

// Called directly rather than through Announcing, so it checks for null itself. An answer without
// a player charges nothing. AddPlayerToGameData raises the purchase events, which means they go
// out before the balances below change.
void PlayerDataReceiver::ApplyPurchase(const std::shared_ptr<PlayerUpdateModel>& result)
{
    if (!result || !result->Player) {
        return;
    }
    AddPlayerToGameData(result->Player);
    const int hardCost = std::max(result->HardCoinCost, 0);
    ChargeHard(hardCost);
    TrackSpend(Currency::COIN, static_cast<float>(hardCost), "player_purchase");
    const float softCost = Amount(result->SoftCoinCost);
    ChargeSoft(softCost);
    TrackSpend(Currency::BILL, softCost, "player_purchase");
}

// Needs a non-null result, which Announcing ensures. A missing player is tolerated by
// UpdateCachedPlayer, and the coins are still booked.
void PlayerDataReceiver::ApplyRenewal(const std::shared_ptr<PlayerUpdateModel>& result)
{
    UpdateCachedPlayer(result->Player);
    GainSoft(result->SoftCoinGain);
    ChargeSoft(result->SoftCoinCost);
    TrackSpend(Currency::BILL, Amount(result->SoftCoinCost), "player_contract_renew");
}

void PlayerDataReceiver::ApplySale(const std::shared_ptr<PlayerUpdateModel>& result)
{
    if (!result->Player) {
        Log::Warning("[PlayerDataReceiver] A sale answer without its player changes nothing.");
        return;
    }
    // The achievement needs an age of 31 or more; a player of exactly 30 doesn't count.
    if (result->Player->Age > 30) {
        Unlock(AchievementIDs::YOU_ARE_FIRED());
    }
    // The other players changed by the sale are updated first, then the sold one leaves the list,
    // so PlayerSquadUpdated below announces the finished squad.
    for (const auto& updated : result->UpdatedPlayers) {
        UpdateCachedPlayer(updated);
    }
    if (const auto team = Team()) {
        // Compares ids rather than pointers, since the answer carries its own PlayerModel object
        // and not the one in the squad.
        std::erase_if(team->Players, [&id = result->Player->Id](const auto& p) { return p && p->Id == id; });
    }
    Raise(EventSystems::DataReceived::PlayerSquadUpdated{});
    GainSoft(result->SoftCoinGain);
    ChargeSoft(result->SoftCoinCost);
    if (Core::analiticsManager) {
        Core::analiticsManager->TrackEarnVirtualCurrency(
            Currency::BILL, Amount(result->SoftCoinGain), AnalyticsConstants::SaleType::PLAYER_SOLD);
    }
}

// Suppose level 4 starts at 500 points and the coach is at level 3. With 480 points, a gain of 50
// makes 530, but without cards he is held at level 3 with 499. With cards, 400 plus 50 would still
// be level 3, so he is lifted to level 4 with 501. When cards come and the points reach the next
// level by themselves, the computed values stay.
void PlayerDataReceiver::UpdateSecondCoach(int experience, const std::vector<TrainingCardModel>& cards)
{
    const auto coach = Core::GameData ? Core::GameData->SecondCoach : nullptr;
    const auto levels = Core::GameData ? Core::GameData->SecondCoachLevels : nullptr;
    if (!coach || !levels) {
        return;
    }
    // Added in a wider type and then clamped, so a large gain stops at the int maximum instead of
    // overflowing and a loss can't go below 0.
    const long long sum = static_cast<long long>(coach->ExperiencePoints) + experience;
    int total = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    int level = levels->GetLevelForExperience(total);
    const int old = coach->Level;
    if (level > old && cards.empty()) {
        total = levels->GetMinimumExperienceForLevel(level) - 1;
        level = old;
    } else if (!cards.empty() && level == old) {
        level = old + 1;
        total = levels->GetMinimumExperienceForLevel(level) + 1;
    }
    coach->Level = level;
    coach->ExperiencePoints = total;
    Raise(EventSystems::SecondCoachLevelUpdated{});
}

// Copies into the object the squad already holds, so everything that shares this pointer sees the
// new values. The rating is recomputed before the event, so listeners read both up to date.
void PlayerDataReceiver::UpdateCachedPlayer(const std::shared_ptr<PlayerModel>& answered)
{
    if (!answered || !Core::GameData) {
        return;
    }
    const auto player = Core::GameData->GetPlayerById(answered->Id);
    if (!player) {
        return;
    }
    player->CopyFromPlayerModel(*answered);
    player->ServerOrigin = PlayerModel::Origin::CURRENT_CLUB;
    UpdateRating();
    Raise(EventSystems::DataReceived::PlayerDataReceived{player});
}

// Entries whose id isn't found are skipped, and each player found gets an event of its own right
// after its update, before the next entry is applied.
void PlayerDataReceiver::ApplyTrainedPlayers(const std::vector<TrainedPlayerModel>& trainedPlayers)
{
    if (!Core::GameData) {
        return;
    }
    for (const TrainedPlayerModel& trained : trainedPlayers) {
        if (const auto player = Core::GameData->GetPlayerById(trained.PlayerId)) {
            player->UpdateWithTrainedPlayerValues(trained);
            Raise(EventSystems::DataReceived::PlayerDataReceived{player});
        }
    }
}

// Works in two parts. First the purchase is matched against the promises, the daily offer and the
// scouted players, which unlocks achievements and tracks the market it came from. Then the player
// joins the squad. The first part comes before the live match check on purpose of order: a
// purchase during a match must still use up its offer, although the squad stays untouched.
void PlayerDataReceiver::AddPlayerToGameData(std::shared_ptr<PlayerModel> purchasedPlayer)
{
    if (!purchasedPlayer || !Core::GameData) {
        return;
    }
    GameData& store = *Core::GameData;
    const auto& analytics = Core::analiticsManager;
    if (store.PromisesOffer && store.PromisesOffer->Players) {
        const auto& promises = *store.PromisesOffer->Players;
        if (std::any_of(promises.begin(), promises.end(),
                [&](const auto& p) { return p && p->Equals(purchasedPlayer.get()); })) {
            Unlock(AchievementIDs::PROMISE());
            // Buying one promise ends the whole offer, not just the entry of that player.
            store.PromisesOffer->Players.reset();
            Raise(EventSystems::DataReceived::PromisePurchased{});
            if (analytics) {
                analytics->TrackPlayerPurchase(AnalyticsConstants::Market::PROMISES);
            }
        }
    }
    // This offer is matched by Uid, not by Equals, and isn't removed; a match only affects the
    // tracking.
    if (store.DailyPlayerOffer && store.DailyPlayerOffer->Uid == purchasedPlayer->Uid && analytics) {
        analytics->TrackPlayerPurchase(AnalyticsConstants::Market::DAILY_PLAYER);
    }
    if (store.CurrentScouting) {
        auto& scouted = store.CurrentScouting->Players;
        const auto equal = [&](const auto& p) { return p && p->Equals(purchasedPlayer.get()); };
        if (std::any_of(scouted.begin(), scouted.end(), equal)) {
            Unlock(AchievementIDs::RECRUITER());
            // Only the bought player leaves the scouted list; the others remain.
            std::erase_if(scouted, equal);
            // A fresh list at the next check of the timed events.
            if (Core::scheduleTriggerPool && Core::scheduleTriggerPool->MarketScoutingScheduleTrigger
                && Core::dateUtils) {
                Core::scheduleTriggerPool->MarketScoutingScheduleTrigger->ScheduleEvent(
                    Core::dateUtils->GetServerNowTime());
            }
            if (analytics) {
                analytics->TrackPlayerPurchase(AnalyticsConstants::Market::SCOUTING);
            }
        }
    }
    if (IsLiveMatchPlaying()) {
        // The after-match reload brings the player.
        return;
    }
    const auto team = store.Team;
    if (!team) {
        return;
    }
    // Such a player only moves to the bench and is not pushed to the list. The squad can already
    // contain one, which is why ApplyTutorialTraining filters for this position.
    if (purchasedPlayer->CurrentPositionInField == PlayerModel::PlayerPosition::TUTORIAL_AUCTION) {
        purchasedPlayer->CurrentPositionInField = PlayerModel::PlayerPosition::BENCH;
    } else if (const auto held = store.GetPlayerById(purchasedPlayer->Id)) {
        // A player the squad already holds is not added twice: it takes the answered values.
        Log::Warning("[PlayerDataReceiver] The purchased player " + purchasedPlayer->Id + " is already in the squad.");
        held->CopyFromPlayerModel(*purchasedPlayer);
        // From here on the squad's own object stands in for the answered one, so the origin and
        // the PlayerPurchased event below refer to the player the squad really holds.
        purchasedPlayer = held;
    } else {
        team->Players.push_back(purchasedPlayer);
    }
    purchasedPlayer->ServerOrigin = PlayerModel::Origin::CURRENT_CLUB;
    team->UpdateGeneralRating();
    Raise(EventSystems::DataReceived::PlayerPurchased{purchasedPlayer});
    Raise(EventSystems::DataReceived::PlayerSquadUpdated{});
}
