// The readers of the game records over any bytes, through their deserializers as the client runs
// them (a worker of the task pool, then the main-thread queue). The first byte picks the reader,
// from 'a'; the rest is the text. What is read is written back where the record has a writer.
#include "club/customization/ClubImageCustomizationDeserializer.h"
#include "club/finances/FinancesDeserializer.h"
#include "club/personaltrainer/PlayerSkillBoostResultDeserializer.h"
#include "club/recovery/PlayerBoostLineupResultDeserializer.h"
#include "club/recovery/PlayerRecoveryDeserializer.h"
#include "club/recovery/PlayerRecoveryResultDeserializer.h"
#include "club/secondcoach/SecondCoachDeserializer.h"
#include "club/secondcoach/SecondCoachPurchaseResultDeserializer.h"
#include "club/secondcoach/SecondCoachesOfferDeserializer.h"
#include "club/sponsors/SponsorDeserializer.h"
#include "club/stadium/StadiumDeserializer.h"
#include "club/stadium/StadiumUpdateResultDeserializer.h"
#include "club/training/TrainingCardDeserializer.h"
#include "club/training/TrainingResultDeserializer.h"
#include "competitions/competitions/LeagueDeserializer.h"
#include "competitions/friendlytours/FriendlyTourDeserializer.h"
#include "competitions/friendlytours/FriendlyTourRewardClaimDeserializer.h"
#include "competitions/matches/AfterMatchUpdateDeserializer.h"
#include "competitions/matches/MatchDeserializer.h"
#include "competitions/season/SeasonStatusDeserializer.h"
#include "livematch/records/LiveMatchSocketErrorDeserializer.h"
#include "livematch/records/LiveMatchSocketFinishedDeserializer.h"
#include "livematch/records/LiveMatchSocketSynchDeserializer.h"
#include "livematch/records/LiveMatchStateDeserializer.h"
#include "market/dailyrewards/DailyRewardDeserializer.h"
#include "market/offers/DailyPlayerOfferDeserializer.h"
#include "market/offers/PromisesDeserializer.h"
#include "market/offers/SpecialPlayerOfferDeserializer.h"
#include "market/scouting/ScoutingDeserializer.h"
#include "market/scouting/ScoutingSpeedUpResultDeserializer.h"
#include "market/shop/ConsumiblePurchaseResultDeserializer.h"
#include "market/shop/ShopDeserializer.h"
#include "market/shop/SpecialOfferDeserializer.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"
#include "platform/json/Mapping.h"
#include "server/manager/ManagerDeserializer.h"
#include "server/notifications/NotificationsInboxDeserializer.h"
#include "squad/models/PlayerDeserializer.h"
#include "squad/models/PlayerUpdateDeserializer.h"
#include "squad/models/TeamDeserializer.h"
// Auctions.
#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/AuctionRoomDeserializer.h"

#include <cstddef>
#include <cstdint>
#include <string>

using platform::engine::Application;
using platform::engine::MainThread;

namespace {

// Turns a non-empty fuzz input into one read of one game record: the first byte becomes a pick,
// and the switch hands the remaining text to a reader, mostly through One or List. Their callbacks
// note that an answer came and, where a writer is given, serialize the model again. The answer may
// come after the switch, so the function waits for the task pool, drains the main-thread queue and
// only then tests the flag. READERS is the modulus of the pick, so a case numbered 52 is reached
// only once this count is raised.
constexpr unsigned READERS = 52;

// One long-lived instance holds the readers, so that they outlast the work queued on them. A
// reader may serve several picks: player answers pick 0 for a single record and pick 1 for a list.
// Pick 42 has no member here because it parses without a deserializer.
struct Readers {
    PlayerDeserializer player;
    TeamDeserializer team;
    PromisesDeserializer promises;
    SpecialPlayerOfferDeserializer specialPlayerOffer;
    ShopDeserializer shop;
    SpecialOfferDeserializer specialOffer;
    ConsumiblePurchaseResultDeserializer purchaseResult;
    DailyRewardDeserializer dailyReward;
    // Club records.
    SecondCoachDeserializer secondCoach;
    SecondCoachesOfferDeserializer secondCoachesOffer;
    SecondCoachPurchaseResultDeserializer secondCoachPurchaseResult;
    StadiumDeserializer stadium;
    StadiumUpdateResultDeserializer stadiumUpdateResult;
    SponsorDeserializer sponsor;
    PlayerRecoveryDeserializer playerRecovery;
    PlayerRecoveryResultDeserializer playerRecoveryResult;
    PlayerBoostLineupResultDeserializer playerBoostLineupResult;
    ClubImageCustomizationDeserializer clubImageCustomization;
    // Season, competitions and matches.
    SeasonStatusDeserializer seasonStatus;
    MatchDeserializer match;
    AfterMatchUpdateDeserializer afterMatch;
    LeagueDeserializer league;
    FriendlyTourDeserializer friendlyTour;
    FriendlyTourRewardClaimDeserializer tourClaim;
    LiveMatchSocketSynchDeserializer liveSynch;
    LiveMatchSocketErrorDeserializer liveError;
    LiveMatchSocketFinishedDeserializer liveFinished;
    LiveMatchStateDeserializer liveState;
    // The inbox.
    NotificationsInboxDeserializer inbox;
    // The manager account.
    ManagerDeserializer manager;
    // Auctions.
    AuctionRoomDeserializer auctionRoom;
    // Player answers and training.
    PlayerUpdateDeserializer playerUpdate;
    TrainingCardDeserializer trainingCard;
    TrainingResultDeserializer trainingResult;
    PlayerSkillBoostResultDeserializer skillBoost;
    // Club finances.
    FinancesDeserializer finances;
    // Scouting and the daily offer.
    ScoutingDeserializer scouting;
    ScoutingSpeedUpResultDeserializer scoutingSpeedUp;
    DailyPlayerOfferDeserializer dailyPlayerOffer;
};

// Starts the read of a single record and returns without waiting for the answer. T has to be named
// at the call, because a nullptr writer gives the compiler nothing to deduce it from. The written
// text is thrown away: the write is there to run the writer over whatever model the input
// produced, not to compare it with the input.
template <class T>
void One(IDeserializer<T>& reader, std::string text, bool& delivered, void (*write)(platform::json::Writer&, const T&))
{
    // The callback can outlive this call, so write is captured by value. The reference to
    // delivered stays good because it refers to the fuzz function's own variable, which lives
    // until the queue has been drained.
    reader.Deserialize(std::move(text), [&delivered, write](typename IDeserializer<T>::Result result) {
        delivered = true;
        // A refused text arrives without a model, and many picks pass no writer, so both are
        // tested before the model is dereferenced. The flag is already set by then: a refusal
        // counts as an answer.
        if (write && result.model) {
            (void)platform::json::Serialize(*result.model, write);
        }
    });
}

// The counterpart of One for texts that hold a list: it goes through DeserializeList, and its
// writer is applied by SerializeList to the list as a whole. The same rules hold for the captures
// and for a missing model.
template <class T>
void List(IDeserializer<T>& reader, std::string text, bool& delivered, void (*write)(platform::json::Writer&, const T&))
{
    reader.DeserializeList(std::move(text), [&delivered, write](typename IDeserializer<T>::ListResult result) {
        delivered = true;
        if (write && result.model) {
            (void)platform::json::SerializeList(*result.model, write);
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One application and one set of readers for the whole run, as in the client.
    static Application application;
    // Built after the application, so it is destroyed before it at exit. Whatever a reader keeps
    // between calls carries over from one input to the next.
    static Readers readers;
    // Without a first byte there is nothing to pick by, and size - 1 below would wrap round to a
    // huge length.
    if (size == 0) {
        return 0;
    }
    // The cast wraps the difference into 0 to 255 before the modulus, so bytes below 'a' pick a
    // reader too. 'a' gives 0 and 'z' gives 25; 'A' is 65 - 97 = -32, which wraps to 224 and gives
    // 224 % 52 = 16.
    const unsigned pick = static_cast<unsigned char>(data[0] - 'a') % READERS;
    // Copied with an explicit length, so NUL bytes inside the input stay in the text. An input of
    // one byte gives an empty text, which the reader still has to answer.
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    // Set by the callback of this input and read at the end. The callback holds a reference to it,
    // so the function must not return while an answer is still under way.
    bool delivered = false;
    switch (pick) {
    // Byte 'a'. The numbers are tied to the first byte of saved inputs: renumbering a case would
    // send an existing input to another reader.
    case 0:
        One<PlayerModel>(readers.player, std::move(text), delivered, &PlayerModel::Write);
        break;
    // The same reader as pick 0, entered through its list call, so 'a' and 'b' before the same
    // text compare the two shapes.
    case 1:
        List<PlayerModel>(readers.player, std::move(text), delivered, &PlayerModel::Write);
        break;
    case 2:
        One<TeamModel>(readers.team, std::move(text), delivered, &TeamModel::Write);
        break;
    case 3:
        List<TeamModel>(readers.team, std::move(text), delivered, &TeamModel::Write);
        break;
    // From here a nullptr writer means the model is read and then dropped; only the reading is
    // exercised.
    case 4:
        One<PromisesOfferModel>(readers.promises, std::move(text), delivered, nullptr);
        break;
    case 5:
        One<SpecialPlayerOfferModel>(readers.specialPlayerOffer, std::move(text), delivered, nullptr);
        break;
    case 6:
        One<ShopModel>(readers.shop, std::move(text), delivered, nullptr);
        break;
    case 7:
        One<SpecialOfferModel>(readers.specialOffer, std::move(text), delivered, nullptr);
        break;
    case 8:
        One<ConsumiblePurchaseResultModel>(readers.purchaseResult, std::move(text), delivered, nullptr);
        break;
    case 9:
        One<DailyRewardModel>(readers.dailyReward, std::move(text), delivered, nullptr);
        break;
    // Shares its reader with pick 9; only the expected shape of the text differs.
    case 10:
        List<DailyRewardModel>(readers.dailyReward, std::move(text), delivered, nullptr);
        break;
    case 11:
        // A list the model never comes as is refused, and still answered.
        List<ShopModel>(readers.shop, std::move(text), delivered, nullptr);
        break;
    // Club records.
    case 12:
        One<SecondCoachModel>(readers.secondCoach, std::move(text), delivered, nullptr);
        break;
    case 13:
        One<SecondCoachesOfferModel>(readers.secondCoachesOffer, std::move(text), delivered, nullptr);
        break;
    case 14:
        One<SecondCoachPurchaseResultModel>(readers.secondCoachPurchaseResult, std::move(text), delivered, nullptr);
        break;
    case 15:
        One<StadiumModel>(readers.stadium, std::move(text), delivered, nullptr);
        break;
    case 16:
        One<StadiumUpdateResultModel>(readers.stadiumUpdateResult, std::move(text), delivered, nullptr);
        break;
    case 17:
        One<SponsorModel>(readers.sponsor, std::move(text), delivered, nullptr);
        break;
    case 18:
        List<SponsorModel>(readers.sponsor, std::move(text), delivered, nullptr);
        break;
    case 19:
        One<PlayerRecoveryModel>(readers.playerRecovery, std::move(text), delivered, nullptr);
        break;
    case 20:
        One<PlayerRecoveryResultModel>(readers.playerRecoveryResult, std::move(text), delivered, nullptr);
        break;
    case 21:
        One<PlayerBoostLineupResultModel>(readers.playerBoostLineupResult, std::move(text), delivered, nullptr);
        break;
    case 22:
        One<ClubImageCustomizationModel>(readers.clubImageCustomization, std::move(text), delivered, nullptr);
        break;
    case 23:
        List<ClubImageCustomizationModel>(readers.clubImageCustomization, std::move(text), delivered, nullptr);
        break;
    // Season, competitions and matches.
    case 24:
        One<SeasonStatusModel>(readers.seasonStatus, std::move(text), delivered, nullptr);
        break;
    // Byte 'z', the last letter: 122 - 97 = 25. Higher picks start with '{' and the bytes after
    // it.
    case 25:
        One<MatchModel>(readers.match, std::move(text), delivered, &MatchModel::Write);
        break;
    // Makes the same call as pick 2. The separate number gives such inputs their own first byte,
    // '{' (123 - 97 = 26).
    case 26:
        // A match inside a club record, with the club's calendar and last match.
        One<TeamModel>(readers.team, std::move(text), delivered, &TeamModel::Write);
        break;
    case 27:
        One<CompetitionModel>(readers.league, std::move(text), delivered, nullptr);
        break;
    case 28:
        One<FriendlyTourModel>(readers.friendlyTour, std::move(text), delivered, nullptr);
        break;
    case 29:
        List<FriendlyTourModel>(readers.friendlyTour, std::move(text), delivered, nullptr);
        break;
    case 30:
        One<FriendlyTourClaimResponseModel>(readers.tourClaim, std::move(text), delivered, nullptr);
        break;
    case 31:
        List<FriendlyTourClaimResponseModel>(readers.tourClaim, std::move(text), delivered, nullptr);
        break;
    case 32:
        One<LiveMatchSocketSynchModel>(readers.liveSynch, std::move(text), delivered, nullptr);
        break;
    case 33:
        One<LiveMatchSocketErrorModel>(readers.liveError, std::move(text), delivered, nullptr);
        break;
    case 34:
        One<LiveMatchSocketFinishedModel>(readers.liveFinished, std::move(text), delivered, nullptr);
        break;
    case 35:
        One<LiveMatchStateModel>(readers.liveState, std::move(text), delivered, nullptr);
        break;
    case 36:
        One<AfterMatchUpdateModel>(readers.afterMatch, std::move(text), delivered, nullptr);
        break;
    case 37:
        One<InboxNotificationsModel>(readers.inbox, std::move(text), delivered, nullptr);
        break;
    case 38:
        List<InboxNotificationsModel>(readers.inbox, std::move(text), delivered, nullptr);
        break;
    // The manager account.
    case 39:
        One<ManagerModel>(readers.manager, std::move(text), delivered, &ManagerModel::Write);
        break;
    // Lists of managers are only read, while the single manager of pick 39 is also written back.
    case 40:
        List<ManagerModel>(readers.manager, std::move(text), delivered, nullptr);
        break;
    // What a save or buy of club pictures answers.
    default:
        readers.clubImageCustomization.DeserializeJerseyCustomizationPurchaseResultModel(
            std::move(text), [&delivered](ClubImageCustomizationDeserializer::PurchaseResult) { delivered = true; });
        break;
    // Auctions.
    case 41:
        One<AuctionRoomModel>(readers.auctionRoom, std::move(text), delivered, nullptr);
        break;
    case 42:
        // One bid as the realtime database holds it; read where it arrives, without a worker.
        (void)platform::json::Parse<AuctionBidModel>(text, "AuctionBidModel", &AuctionBidModel::Read);
        // The parse above runs to its end on this thread and has no callback, so the flag is set
        // by hand; otherwise the check at the end would trap on every such input.
        delivered = true;
        break;
    // Player answers and training.
    case 43:
        One<PlayerUpdateModel>(readers.playerUpdate, std::move(text), delivered, nullptr);
        break;
    case 44:
        One<TrainingCardModel>(readers.trainingCard, std::move(text), delivered, nullptr);
        break;
    case 45:
        List<TrainingCardModel>(readers.trainingCard, std::move(text), delivered, nullptr);
        break;
    case 46:
        One<TrainingResultModel>(readers.trainingResult, std::move(text), delivered, nullptr);
        break;
    case 47:
        One<PlayerSkillBoostResult>(readers.skillBoost, std::move(text), delivered, nullptr);
        break;
    // Byte 145, since 97 + 48 = 145. The last pick that writes its model back.
    case 48:
        One<FinancesModel>(readers.finances, std::move(text), delivered, &FinancesModel::Write);
        break;
    // Scouting and the daily offer.
    case 49:
        One<ScoutingModel>(readers.scouting, std::move(text), delivered, nullptr);
        break;
    case 50:
        One<ScoutingSpeedUpResultModel>(readers.scoutingSpeedUp, std::move(text), delivered, nullptr);
        break;
    // The highest pick, READERS - 1, reached by byte 148 and, through the modulus, by others such
    // as 200: 200 - 97 = 103 and 103 % 52 = 51.
    case 51:
        One<DailyPlayerOfferModel>(readers.dailyPlayerOffer, std::move(text), delivered, nullptr);
        break;
    }
    // The order of these two calls matters. Workers must finish first, so that their results are
    // in the main-thread queue when it is drained. Draining first could find it empty, which would
    // trap below and leave a later callback with a reference to a dead variable.
    application.GetTaskPool().WaitIdle();
    // Runs the waiting callbacks on this thread, so delivered needs no lock or atomic.
    MainThread::Drain();
    // Only a missing answer is a failure here. Malformed text may be refused, but a reader that
    // drops its callback would leave its caller waiting.
    if (!delivered) {
        __builtin_trap();
    }
    return 0;
}
