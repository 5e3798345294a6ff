/*
 * Splits the body of the initial download into its top-level members, hands them to their
 * deserializers and writes the resulting models into GameData. OnDataModelUpdate filters by
 * request id, DeserializeGameData checks that the answer is complete, and StartParts sets the
 * parts going. They share one Download, whose counter alone decides when the work is over, since a
 * part may end at once or much later. The last one to end runs FinishDownload, which raises
 * GameDataReceived. An answer that cannot be split or lacks a key is refused before a part starts.
 */
#include "server/gamedata/GameDataReceiver.h"

#include "club/customization/ClubImageCustomizationDeserializer.h"
#include "club/recovery/PlayerRecoveryModel.h"
#include "club/secondcoach/SecondCoachModel.h"
#include "club/secondcoach/SecondCoachesOfferModel.h"
#include "club/stadium/StadiumFacilityModel.h"
#include "club/stadium/StadiumModel.h"
#include "competitions/calendar/CalendarModel.h"
#include "competitions/friendlytours/FriendlyTourModel.h"
#include "competitions/matches/MatchModel.h"
#include "competitions/season/SeasonHelper.h"
#include "competitions/season/SeasonStatusModel.h"
#include "core/analytics/IAnalyticsManager.h"
#include "core/api/DeserializerPool.h"
#include "core/api/IDeserializer.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IScheduleTrigger.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"
#include "core/settings/TutorialProgress.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "market/dailyrewards/DailyRewardModel.h"
#include "market/offers/PromisesOfferModel.h"
#include "market/offers/SpecialPlayerOfferModel.h"
#include "market/shop/ShopModel.h"
#include "market/shop/SpecialOfferModel.h"
#include "platform/device/LocalClock.h"
#include "platform/json/SplitObject.h"
#include "server/gamedata/GameData.h"
#include "server/gamedata/GameDataInteractor.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "server/notifications/NotificationsManager.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <array>
#include <bitset>
#include <chrono>
#include <optional>
#include <string_view>
#include <utility>

namespace {

using platform::json::ParseStatus;

// The parts in the order they are started.
enum Part : std::size_t {
    // The values index KEYS, the sources and both bitsets, so a new part needs its key at the same
    // position in KEYS. A forgotten key still compiles, leaving an empty one at the end, and
    // answers are then refused as incomplete.
    TEAM,
    MANAGER,
    RECOVERY,
    SHOP,
    SECOND_COACH,
    SECOND_COACHES_OFFER,
    PROMISES_OFFER,
    FACILITIES,
    JERSEYS,
    CRESTS,
    DAILY_REWARDS,
    SPECIAL_OFFER,
    SPECIAL_PLAYER_OFFER,
    NOTIFICATIONS,
    FRIENDLY_TOURS,
    SEASON_STATE,
    PART_COUNT
};

// Every key must be present (null allowed). The recovery prices sit at the top level instead.
constexpr std::array<std::string_view, PART_COUNT> KEYS{"team", "manager", "", "shop", "second_coach",
    "second_coaches_offer", "promises_offer", "facilities", "club_jersey_customizations", "club_crest_customizations",
    "daily_rewards", "special_offer", "special_player_offer", "notifications", "friendly_tours", "season_state"};
// These members may be absent: RECOVERY is exempt from the presence check, and its object is built
// from whichever of the three were found.
constexpr std::array<std::string_view, 3> RECOVERY_KEYS{"recover_injuries", "recover_condition", "recover_moral"};

// Without these the club cannot be shown.
constexpr std::array<Part, 9> REQUIRED{
    TEAM, MANAGER, RECOVERY, SHOP, SECOND_COACHES_OFFER, PROMISES_OFFER, FACILITIES, CRESTS, JERSEYS};

// Added to the dates kept in the store, not just to the triggers, so code that reads those dates
// sees the later moment too.
constexpr auto ONE_MINUTE = std::chrono::minutes{1};

// One download on its way: which parts this answer gave a model for, and how many are still out.
struct Download {
    explicit Download(std::shared_ptr<GameData> into) : store(std::move(into)) {}

    // A reset of Core in the meantime made a new store; this answer no longer belongs anywhere.
    bool IsCurrent() const { return store && Core::GameData == store; }

    // Holding the old store keeps it alive after a reset, so a new store cannot get the same
    // address and be mistaken for it in IsCurrent.
    std::shared_ptr<GameData> store;
    // A bit is set only for a part that parsed and gave a model; a part that ended empty is
    // finished but not provided.
    std::bitset<PART_COUNT> provided;
    // Null parts of the tutorial's club, which has no second coach or offers by design.
    std::bitset<PART_COUNT> expectedMissing;
    // Starts at the full count because a part can end inside StartPart. With no TeamDeserializer
    // the count drops from 16 to 15 before MANAGER starts; counting up with each start would reach
    // zero there and finish too early.
    std::size_t pending = PART_COUNT;
};

// Takes a pointer to the pool's member so that the pool is looked up, and checked, in one place.
// Without the pool or that trigger the moment is dropped silently.
void ScheduleTrigger(std::shared_ptr<IScheduleTrigger> ScheduleTriggerPool::*trigger, DateTime at)
{
    if (Core::scheduleTriggerPool && (*Core::scheduleTriggerPool).*trigger) {
        ((*Core::scheduleTriggerPool).*trigger)->ScheduleEvent(at);
    }
}

void RaiseGameDataReceived(bool success)
{
    if (Core::events) {
        Core::events->Trigger(EventSystems::DataReceived::GameDataReceived{success});
    }
}

void PrepareCalendar(TeamModel& team)
{
    if (!team.CalendarMatches) {
        return;
    }
    // The tutorial path moves the first match to two days from now on the device's clock, whatever
    // date the answer gave, and sets no NextMatch trigger.
    if (TutorialProgress::IsStoredTutorialPending()) {
        CalendarModel::RetrieveTutorialMatch();
        if (!team.CalendarMatches->empty() && team.CalendarMatches->front()) {
            team.CalendarMatches->front()->Schedule = platform::device::LocalClock::Now() + std::chrono::days{2};
        }
        return;
    }
    if (const auto next = team.Calendar().GetNextMatchToBePlayed()) {
        ScheduleTrigger(&ScheduleTriggerPool::NextMatch, next->Schedule);
    }
}

// Compares the level with the highest one announced so far. With 3 stored and a team at 5, the
// flag is set, 5 is stored and a single event reports level 5; the next download at 5 does
// nothing. A drop to 4 leaves 5 stored, so the next announcement comes at 6.
void NotifyLevelUp(const TeamModel& team)
{
    if (!Core::preferences || team.Level <= 1) {
        return;
    }
    Preferences& preferences = *Core::preferences;
    if (team.Level <= preferences.GetInt(Preferences::PrefKey::LAST_TEAM_LEVEL)) {
        return;
    }
    preferences.SetBool(Preferences::PrefKey::SHOULD_NOTIFY_LEVEL_UP, true);
    preferences.SetInt(Preferences::PrefKey::LAST_TEAM_LEVEL, team.Level);
    if (Core::analiticsManager) {
        Core::analiticsManager->TrackLevelUp(AnalyticsConstants::Character::TEAM, team.Level);
    }
}

// `reported`: the failure has been announced already; the rest of the finish still runs.
void FinishDownload(const Download& download, bool reported)
{
    GameData& store = *download.store;
    // Starts false for a failure already announced, which also skips the calendar and level steps
    // below. Otherwise one required part without a model is enough to turn it false.
    bool success = !reported;
    for (const Part part : REQUIRED) {
        success = success && download.provided.test(part);
    }
    // Runs after a failed download as well as a good one.
    if (Core::seasonHelper) {
        Core::seasonHelper->UpdatePreferencesIfNewSeasonStarted();
    }
    // Replaced at each finish, even a failed one, so a live match state from before the download
    // does not survive it.
    store.LiveMatchState = std::make_shared<LiveMatchStateModel>();
    store.LiveMatchState->State = LiveMatchState::NO_LIVE;
    if (success && store.Team) {
        PrepareCalendar(*store.Team);
        NotifyLevelUp(*store.Team);
    }
    // Raised after the calendar and level steps, so that listeners find the first match already
    // moved and the level-up flag already set.
    if (!reported) {
        RaiseGameDataReceived(success);
    }
    if (const auto notifications = Core::notifications) {
        notifications->InitializeFirebaseMessaging();
    }
}

// Must run exactly once for each part: a second call would bring the count to zero too early, and
// a missing one would keep the download from ever finishing.
void PartCompleted(
    const std::shared_ptr<Download>& download, Part part, std::string_view label, bool faulted, bool hasModel)
{
    Log::DebugInfo(std::string("[Game Data Receiver] ")
                       .append(label)
                       .append(" deserialization task completed. Faulted? ")
                       .append(faulted ? "True" : "False"));
    // A required part sent as null, such as the shop, ends without a fault but stays unprovided,
    // so the download reports failure although the other models are stored. A null second coach
    // does not affect success.
    if (!faulted && hasModel) {
        download->provided.set(part);
    }
    if (--download->pending == 0) {
        FinishDownload(*download, false);
    }
}

// One part of the answer: its text (empty for null), and its value in the split's parse.
struct PartSource {
    // This view does not own its characters and must not outlive the run of DeserializeGameData,
    // so StartPart copies the text into a string before a deserializer gets it.
    std::string_view text;
    platform::json::DocumentValue value;
};

// Hands the part to the deserializer; on the main thread `write(store, model)` runs unless the
// parse failed outright, which leaves the field as it was. A part the tutorial's club leaves out on
// purpose is not parsed: it ends as an empty text would, but without a warning that reads as a fault.
// An object is read from the split's parse; a list, small in every answer, from its text.
template <bool List, class T, class Write>
void StartPart(IDeserializer<T>* deserializer, PartSource source, const std::shared_ptr<Download>& download, Part part,
    std::string_view label, Write write)
{
    // The callback shares ownership of the Download, which keeps it alive until the last part has
    // ended.
    auto then = [download, part, label, write = std::move(write)](auto result) mutable {
        // A stale part returns without being counted, so its download never gets to zero and
        // raises no event for a store that is no longer in use.
        if (!download->IsCurrent()) {
            return;
        }
        // Only a parse error counts as a fault. With another status and no model, write still runs
        // and gets an empty optional, which for most fields clears what was there.
        const bool faulted = result.status == ParseStatus::PARSE_ERROR;
        const bool hasModel = result.model.has_value();
        if (!faulted) {
            write(*download->store, std::move(result.model));
        }
        // Has to follow the write: if this is the last part, FinishDownload runs inside this call
        // and reads the store.
        PartCompleted(download, part, label, faulted, hasModel);
    };
    // A missing deserializer counts as a fault: the field keeps its value, but the part is still
    // counted so that the download can end.
    if (!deserializer) {
        PartCompleted(download, part, label, true, false);
    } else if constexpr (List) {
        // Lists take this branch before expectedMissing is looked at, so a null list in the
        // tutorial is handed on as an empty text like in other downloads.
        deserializer->DeserializeList(std::string(source.text), std::move(then));
    } else if (download->expectedMissing.test(part)) {
        Log::Debug(std::string("[Game Data Receiver] The tutorial's club has no \"")
                       .append(KEYS[part])
                       .append("\"; it stays empty"));
        typename IDeserializer<T>::Result missing;
        // Deliberately not PARSE_ERROR: that would skip the write and leave an older model in the
        // field, while this status lets the write clear it.
        missing.status = ParseStatus::MAPPING_ERROR;
        then(std::move(missing));
    } else if (source.value && !source.text.empty()) {
        // The value is moved on without a second parse. RECOVERY, which has text but no value, and
        // null parts go to the text branch below.
        deserializer->DeserializeValue(std::move(source.value), std::move(then));
    } else {
        deserializer->Deserialize(std::string(source.text), std::move(then));
    }
}

// An empty optional becomes a null pointer, so storing the result clears the field rather than
// keeping the previous model.
template <class T>
std::shared_ptr<T> Shared(std::optional<T>&& model)
{
    return model ? std::make_shared<T>(std::move(*model)) : nullptr;
}

// Keeps "no list" apart from "an empty list": the first gives a null pointer, the second a vector
// without elements. Each model is moved into its own shared pointer, so it can be held without the
// list.
template <class T>
GameData::ListRef<T> SharedList(std::optional<std::vector<T>>&& models)
{
    if (!models) {
        return nullptr;
    }
    auto list = std::make_shared<std::vector<std::shared_ptr<T>>>();
    list->reserve(models->size());
    for (T& model : *models) {
        list->push_back(std::make_shared<T>(std::move(model)));
    }
    return list;
}

void StartParts(std::array<PartSource, PART_COUNT>& sources, const std::shared_ptr<Download>& download)
{
    DeserializerPool& pool = *Core::DeserializerPool;
    // Moves the source out of the array, so a part can be taken from it just once.
    auto source = [&sources](Part part) { return std::move(sources[part]); };

    StartPart<false>(pool.TeamDeserializer.get(), source(TEAM), download, TEAM, "Team",
        [](GameData& store, std::optional<TeamModel> team) {
            store.Team = Shared(std::move(team));
            if (store.Team) {
                // The origin is set here, in the same step that stores the team, so the players
                // are marked before the download is announced.
                for (const auto& player : store.Team->Players) {
                    if (player) {
                        player->ServerOrigin = PlayerModel::Origin::CURRENT_CLUB;
                    }
                }
            }
        });
    StartPart<false>(pool.ManagerDeserializer.get(), source(MANAGER), download, MANAGER, "Manager",
        [](GameData& store, std::optional<ManagerModel> manager) { store.Manager = Shared(std::move(manager)); });
    StartPart<false>(pool.PlayerRecoveryDeserializer.get(), source(RECOVERY), download, RECOVERY, "PlayerRecovery",
        [](GameData& store, std::optional<PlayerRecoveryModel> recoveries) {
            store.PlayerRecoveries = Shared(std::move(recoveries));
        });
    StartPart<false>(pool.ShopDeserializer.get(), source(SHOP), download, SHOP, "Shop",
        [](GameData& store, std::optional<ShopModel> shop) { store.Shop = Shared(std::move(shop)); });
    StartPart<false>(pool.SecondCoachDeserializer.get(), source(SECOND_COACH), download, SECOND_COACH, "SecondCoach",
        [](GameData& store, std::optional<SecondCoachModel> coach) { store.SecondCoach = Shared(std::move(coach)); });
    StartPart<false>(pool.SecondCoachesOfferDeserializer.get(), source(SECOND_COACHES_OFFER), download,
        SECOND_COACHES_OFFER, "SecondCoachesOffer", [](GameData& store, std::optional<SecondCoachesOfferModel> offer) {
            store.SecondCoachesOffer = Shared(std::move(offer));
        });
    StartPart<false>(pool.PromisesDeserializer.get(), source(PROMISES_OFFER), download, PROMISES_OFFER, "PromisesOffer",
        [](GameData& store, std::optional<PromisesOfferModel> offer) {
            store.PromisesOffer = Shared(std::move(offer));
            // A server date of 12:00 is stored as 12:01, and the trigger is set for 12:01 too.
            // Without an offer no trigger is set.
            if (store.PromisesOffer) {
                // The moment fires a minute after the server's, so the server has moved on by then.
                store.PromisesOffer->NextPlayersAtDate += ONE_MINUTE;
                ScheduleTrigger(&ScheduleTriggerPool::Promises, store.PromisesOffer->NextPlayersAtDate);
            }
        });
    StartPart<false>(pool.StadiumDeserializer.get(), source(FACILITIES), download, FACILITIES, "Stadium",
        [](GameData& store, std::optional<StadiumModel> stadium) {
            store.Stadium = Shared(std::move(stadium));
            if (!store.Stadium) {
                return;
            }
            auto facility = store.Stadium->GetCurrentUpgradingFacility();
            // Nothing is scheduled when no facility is being upgraded or the one found has no end
            // date.
            if (facility && facility->BuildEndDate) {
                *facility->BuildEndDate += ONE_MINUTE;
                // Gives the facility with its later date back to the stadium before the trigger is
                // set, so that both go by the same moment.
                store.Stadium->UpdateFacility(facility);
                ScheduleTrigger(&ScheduleTriggerPool::StadiumBuilding, *facility->BuildEndDate);
            }
        });
    // Jerseys and crests go through the same deserializer; the key and the list they are stored in
    // are what differ.
    StartPart<true, ClubImageCustomizationModel>(pool.ClubImageCustomizationDeserializer.get(), source(JERSEYS),
        download, JERSEYS, "ClubImageJerseysCustomizationDeserializer",
        [](GameData& store, std::optional<std::vector<ClubImageCustomizationModel>> patterns) {
            store.ClubImageJerseyCustomizations = SharedList(std::move(patterns));
        });
    StartPart<true, ClubImageCustomizationModel>(pool.ClubImageCustomizationDeserializer.get(), source(CRESTS),
        download, CRESTS, "ClubImageCrestsCustomizations",
        [](GameData& store, std::optional<std::vector<ClubImageCustomizationModel>> patterns) {
            store.ClubImageCrestCustomizations = SharedList(std::move(patterns));
        });
    StartPart<true>(pool.DailyRewardDeserializer.get(), source(DAILY_REWARDS), download, DAILY_REWARDS, "DailyRewards",
        [](GameData& store, std::optional<std::vector<DailyRewardModel>> rewards) {
            store.DailyRewards = SharedList(std::move(rewards));
        });
    StartPart<false>(pool.SpecialOfferDeserializer.get(), source(SPECIAL_OFFER), download, SPECIAL_OFFER,
        "SpecialOffer",
        [](GameData& store, std::optional<SpecialOfferModel> offer) { store.SpecialOffer = Shared(std::move(offer)); });
    StartPart<false>(pool.SpecialPlayerOfferDeserializer.get(), source(SPECIAL_PLAYER_OFFER), download,
        SPECIAL_PLAYER_OFFER, "SpecialPlayerOffer", [](GameData& store, std::optional<SpecialPlayerOfferModel> offer) {
            store.SpecialPlayerOffer = Shared(std::move(offer));
        });
    StartPart<false>(pool.NotificationsInboxDeserializer.get(), source(NOTIFICATIONS), download, NOTIFICATIONS,
        "InboxNotifications", [](GameData& store, std::optional<InboxNotificationsModel> inbox) {
            store.InboxNotifications = Shared(std::move(inbox));
        });
    StartPart<true>(pool.FriendlyTourDeserializer.get(), source(FRIENDLY_TOURS), download, FRIENDLY_TOURS,
        "Available Friendly Tours", [](GameData& store, std::optional<std::vector<FriendlyTourModel>> tours) {
            // A null or unusable list leaves the known tours in place, unlike the other lists,
            // which become null.
            if (!tours || !store.AvailableFriendlyTours) {
                return;
            }
            // Merged, never replaced: a tour the server no longer lists stays until the next reset.
            for (FriendlyTourModel& tour : *tours) {
                // The id is copied first because the right side of the assignment below is
                // evaluated before the map key, and by then the tour has been moved from. With
                // tours A and B stored, an answer listing B and C leaves A, the new B, and C.
                const std::string id = tour.Id;
                (*store.AvailableFriendlyTours)[id] = std::make_shared<FriendlyTourModel>(std::move(tour));
            }
        });
    StartPart<false>(pool.SeasonStatusDeserializer.get(), source(SEASON_STATE), download, SEASON_STATE, "SeasonStatus",
        [](GameData& store, std::optional<SeasonStatusModel> season) {
            store.SeasonStatus = Shared(std::move(season));
            if (!store.SeasonStatus) {
                return;
            }
            const SeasonStatusModel& status = *store.SeasonStatus;
            // Picks the date on which the current state is due to end: a finished season waits for
            // its restart date, a restarting one for the start of the next season.
            switch (status.State) {
            case SeasonStatusModel::Status::SEASON_FINISHED:
                ScheduleTrigger(&ScheduleTriggerPool::SeasonStatusChange, status.SeasonRestartDate);
                break;
            case SeasonStatusModel::Status::SEASON_RESTARTING:
                ScheduleTrigger(&ScheduleTriggerPool::SeasonStatusChange, status.NextSeasonStartDate);
                break;
            // Any other state waits for the end of the current season.
            default:
                ScheduleTrigger(&ScheduleTriggerPool::SeasonStatusChange, status.CurrentSeasonEndDate);
                break;
            }
        });
}

// The failure of an answer that starts no part: announced once, the store untouched.
void Refuse(const std::shared_ptr<Download>& download, std::string_view warning)
{
    Log::Warning(warning);
    // Comes before FinishDownload, so listeners to this failure run while the previous
    // LiveMatchState is still in the store.
    RaiseGameDataReceived(false);
    // Passing true prevents a second event, while the season check, the fresh LiveMatchState and
    // the messaging setup still happen. No part has started, so no other finish can follow.
    FinishDownload(*download, true);
}

} // namespace

void GameDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    // Answers to other requests are ignored here, before their body is looked at.
    if (requestId != GameDataInteractor::REQUEST_ID) {
        return;
    }
    DeserializeGameData(data);
}

void GameDataReceiver::DeserializeGameData(const std::string& data)
{
    // Has to come first: StartParts dereferences the pool without a check of its own, and a
    // Download needs a store to write to.
    if (!Core::GameData || !Core::DeserializerPool) {
        return;
    }
    // Ties the answer to the store that is current now; each later callback is checked against
    // this one.
    const auto download = std::make_shared<Download>(Core::GameData);
    const auto members = platform::json::SplitObject(data);
    if (!members) {
        Log::Warning("Error deserializing initial game data: json is null or empty. Ex: " + members.GetError().message);
    }
    // An object without members is refused just like a text that cannot be split.
    if (!members || members->empty()) {
        Refuse(download, "Error deserializing initial game data: json is null or empty");
        return;
    }

    std::array<PartSource, PART_COUNT> sources;
    std::bitset<PART_COUNT> present;
    // While the tutorial is pending, this is the tutorial's own file.
    const bool tutorial = TutorialProgress::IsStoredTutorialPending();
    std::array<std::string_view, RECOVERY_KEYS.size()> recovery;
    for (const auto& member : *members) {
        for (std::size_t part = 0; part < PART_COUNT; ++part) {
            // RECOVERY is left out because its entry in KEYS is empty and would match a member
            // with an empty name.
            if (part != RECOVERY && member.key == KEYS[part]) {
                // Presence is noted for null members too. A null shop passes the check below and
                // fails only at the finish, whereas an absent shop refuses the whole answer.
                present.set(part);
                // A null part reads as an empty text: no model, with the deserializer's warning.
                if (!member.null) {
                    sources[part] = {member.text, member.value};
                }
                download->expectedMissing.set(part, member.null && tutorial);
            }
        }
        for (std::size_t i = 0; i < RECOVERY_KEYS.size(); ++i) {
            if (member.key == RECOVERY_KEYS[i]) {
                recovery[i] = member.text;
            }
        }
    }
    // Marked present without a look at its keys, so an answer with none of the recovery prices
    // still passes and its reader gets an empty object.
    present.set(RECOVERY);
    // Stops at the first gap in the order of KEYS, so the warning names one part even if several
    // are missing.
    for (std::size_t part = 0; part < PART_COUNT; ++part) {
        if (!present.test(part)) {
            // Checked before any part starts, so an incomplete answer leaves the store as it was.
            Refuse(download,
                std::string("Error deserializing initial game data: missing part \"").append(KEYS[part]).append("\""));
            return;
        }
    }
    // The recovery prices are read from the top level; their three members are all that reader
    // takes, so it gets those alone rather than the whole answer a second time.
    std::string recoveryText = "{";
    for (std::size_t i = 0; i < RECOVERY_KEYS.size(); ++i) {
        if (recovery[i].empty()) {
            continue;
        }
        // A length above 1 means that a member already follows the brace, so a skipped key leaves
        // no stray comma. With injuries at 5, no condition and moral at 7, the result is
        // {"recover_injuries":5,"recover_moral":7}.
        if (recoveryText.size() > 1) {
            recoveryText += ',';
        }
        recoveryText.append("\"").append(RECOVERY_KEYS[i]).append("\":").append(recovery[i]);
    }
    recoveryText += '}';
    // The view stays valid through StartParts because recoveryText is local to this function and
    // is not changed after this point.
    sources[RECOVERY].text = recoveryText;
    StartParts(sources, download);
}
