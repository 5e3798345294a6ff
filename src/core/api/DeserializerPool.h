/*
 * Gathers the deserializers in one object, each reached through a shared pointer whose type names
 * the model it produces. A caller picks the field for the answer it expects and hands it the text
 * or parsed value; parsing runs on a worker and the model comes back on the main thread. A
 * deserializer destroyed while its work is running drops the result without calling the
 * continuation, so the pool has to outlive the requests that use it.
 */
#pragma once

#include <memory>

// Declarations are enough here because the fields are only pointers. Code that calls a
// deserializer must include IDeserializer.h, and the header of the model it reads, itself.
template <class T>
class IDeserializer;
class ServerTimeModel;
class PlayerModel;
class TeamModel;
class PromisesOfferModel;
class SpecialPlayerOfferModel;
class ShopModel;
class SpecialOfferModel;
class ConsumiblePurchaseResultModel;
class DailyRewardModel;
class SecondCoachModel;
class SecondCoachesOfferModel;
class SecondCoachPurchaseResultModel;
class StadiumModel;
class StadiumUpdateResultModel;
class SponsorModel;
class PlayerRecoveryModel;
class PlayerRecoveryResultModel;
class PlayerBoostLineupResultModel;
// The one entry in this list that is a deserializer and not a model. The pool's field of the same
// name hides it inside the class, which is why the field's type is written with a leading "::".
class ClubImageCustomizationDeserializer;
class SeasonStatusModel;
class CompetitionModel;
class MatchModel;
class AfterMatchUpdateModel;
class FriendlyTourModel;
class FriendlyTourClaimResponseModel;
class LiveMatchSocketSynchModel;
class LiveMatchSocketErrorModel;
class LiveMatchSocketFinishedModel;
class LiveMatchStateModel;
class InboxNotificationsModel;
class ManagerModel;
class AuctionRoomModel;
class TrainingCardModel;
class TrainingResultModel;
class PlayerUpdateModel;
// Unlike its neighbours, this model and its field carry no "Model" in their names.
class PlayerSkillBoostResult;
class FinancesModel;
class ScoutingModel;
class ScoutingSpeedUpResultModel;
class DailyPlayerOfferModel;

// One deserializer per model type, made once for the process. Declared with the request frame so
// that models reach their deserializers; made in server/api/DeserializerPool.cpp, above them all.
class DeserializerPool {
public:
    // Defined where the full deserializer types are visible, since making them needs more than the
    // declarations above. A deserializer added as a field must also be made there, or its pointer
    // stays null.
    DeserializerPool();

    std::shared_ptr<IDeserializer<ServerTimeModel>> ServerTimeDeserializer;
    std::shared_ptr<IDeserializer<PlayerModel>> PlayerDeserializer;
    std::shared_ptr<IDeserializer<TeamModel>> TeamDeserializer;
    std::shared_ptr<IDeserializer<PromisesOfferModel>> PromisesDeserializer;
    std::shared_ptr<IDeserializer<SpecialPlayerOfferModel>> SpecialPlayerOfferDeserializer;
    std::shared_ptr<IDeserializer<ShopModel>> ShopDeserializer;
    std::shared_ptr<IDeserializer<SpecialOfferModel>> SpecialOfferDeserializer;
    std::shared_ptr<IDeserializer<ConsumiblePurchaseResultModel>> ConsumiblePurchaseResultDeserializer;
    std::shared_ptr<IDeserializer<DailyRewardModel>> DailyRewardDeserializer;
    // Three separate types serve the coaches: one coach, the offer of several, and the answer to a
    // purchase. The template argument keeps them apart, so a continuation written for one does not
    // compile against another.
    std::shared_ptr<IDeserializer<SecondCoachModel>> SecondCoachDeserializer;
    std::shared_ptr<IDeserializer<SecondCoachesOfferModel>> SecondCoachesOfferDeserializer;
    std::shared_ptr<IDeserializer<SecondCoachPurchaseResultModel>> SecondCoachPurchaseResultDeserializer;
    std::shared_ptr<IDeserializer<StadiumModel>> StadiumDeserializer;
    std::shared_ptr<IDeserializer<StadiumUpdateResultModel>> StadiumUpdateResultDeserializer;
    std::shared_ptr<IDeserializer<SponsorModel>> SponsorDeserializer;
    std::shared_ptr<IDeserializer<PlayerRecoveryModel>> PlayerRecoveryDeserializer;
    std::shared_ptr<IDeserializer<PlayerRecoveryResultModel>> PlayerRecoveryResultDeserializer;
    std::shared_ptr<IDeserializer<PlayerBoostLineupResultModel>> PlayerBoostLineupResultDeserializer;
    // Held as itself: it also reads the answer of a save or buy.
    std::shared_ptr<::ClubImageCustomizationDeserializer> ClubImageCustomizationDeserializer;
    std::shared_ptr<IDeserializer<SeasonStatusModel>> SeasonStatusDeserializer;
    // Reads a CompetitionModel, although the field is named after a league.
    std::shared_ptr<IDeserializer<CompetitionModel>> LeagueDeserializer;
    std::shared_ptr<IDeserializer<MatchModel>> MatchDeserializer;
    std::shared_ptr<IDeserializer<AfterMatchUpdateModel>> AfterMatchUpdateDeserializer;
    std::shared_ptr<IDeserializer<FriendlyTourModel>> FriendlyTourDeserializer;
    // The field and its model are named differently here, so look for the template argument when
    // searching by model.
    std::shared_ptr<IDeserializer<FriendlyTourClaimResponseModel>> FriendlyTourRewardClaimDeserializer;
    // The socket's messages have one type per kind: synchronisation, error and finish. The match
    // state below has a deserializer of its own.
    std::shared_ptr<IDeserializer<LiveMatchSocketSynchModel>> LiveMatchSocketSynchDeserializer;
    std::shared_ptr<IDeserializer<LiveMatchSocketErrorModel>> LiveMatchSocketErrorDeserializer;
    std::shared_ptr<IDeserializer<LiveMatchSocketFinishedModel>> LiveMatchSocketFinishedDeserializer;
    std::shared_ptr<IDeserializer<LiveMatchStateModel>> LiveMatchStateDeserializer;
    // The words of the model's name are swapped here: it reads an InboxNotificationsModel.
    std::shared_ptr<IDeserializer<InboxNotificationsModel>> NotificationsInboxDeserializer;
    std::shared_ptr<IDeserializer<ManagerModel>> ManagerDeserializer;
    std::shared_ptr<IDeserializer<AuctionRoomModel>> AuctionRoomDeserializer;
    std::shared_ptr<IDeserializer<TrainingCardModel>> TrainingCardDeserializer;
    std::shared_ptr<IDeserializer<TrainingResultModel>> TrainingResultDeserializer;
    std::shared_ptr<IDeserializer<PlayerUpdateModel>> PlayerUpdateDeserializer;
    std::shared_ptr<IDeserializer<PlayerSkillBoostResult>> PlayerSkillBoostResultDeserializer;
    std::shared_ptr<IDeserializer<FinancesModel>> FinancesDeserializer;
    std::shared_ptr<IDeserializer<ScoutingModel>> ScoutingDeserializer;
    std::shared_ptr<IDeserializer<ScoutingSpeedUpResultModel>> ScoutingSpeedUpResultDeserializer;
    std::shared_ptr<IDeserializer<DailyPlayerOfferModel>> DailyPlayerOfferDeserializer;
};
