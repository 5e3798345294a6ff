/*
 * Constructs the deserializers up front, so that a receiver can turn an answer's JSON into a model
 * without knowing how the parser is made. A receiver reaches its deserializer through
 * Core::DeserializerPool, passes the text with a continuation and gets the parsed result there;
 * TimeDataReceiver does this with ServerTimeDeserializer. The concrete headers are gathered here
 * because make_shared has to see each complete class. The instances are shared between calls, so
 * whatever belongs to a single answer should travel in the arguments and the continuation, not in
 * a deserializer's fields.
 */
#include "core/api/DeserializerPool.h"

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
#include "market/auctions/AuctionRoomDeserializer.h"
#include "market/dailyrewards/DailyRewardDeserializer.h"
#include "market/offers/DailyPlayerOfferDeserializer.h"
#include "market/offers/PromisesDeserializer.h"
#include "market/offers/SpecialPlayerOfferDeserializer.h"
#include "market/scouting/ScoutingDeserializer.h"
#include "market/scouting/ScoutingSpeedUpResultDeserializer.h"
#include "market/shop/ConsumiblePurchaseResultDeserializer.h"
#include "market/shop/ShopDeserializer.h"
#include "market/shop/SpecialOfferDeserializer.h"
#include "server/api/ServerTimeDeserializer.h"
#include "server/manager/ManagerDeserializer.h"
#include "server/notifications/NotificationsInboxDeserializer.h"
#include "squad/models/PlayerDeserializer.h"
#include "squad/models/PlayerUpdateDeserializer.h"
#include "squad/models/TeamDeserializer.h"

// Each entry is written with :: because the member of the same name hides the class inside the
// constructor's scope; without it make_shared would be given a member where it needs a type. The
// constructors take no arguments and the entries do not refer to one another, so none depends on
// another being ready first. C++ initialises members in declaration order, whatever the order of
// this list, which matters as soon as an entry starts to use another. A shared_ptr member left out
// here would compile and stay null, and fail only when a receiver calls through it.
DeserializerPool::DeserializerPool()
    : ServerTimeDeserializer(std::make_shared<::ServerTimeDeserializer>()),
      PlayerDeserializer(std::make_shared<::PlayerDeserializer>()),
      TeamDeserializer(std::make_shared<::TeamDeserializer>()),
      PromisesDeserializer(std::make_shared<::PromisesDeserializer>()),
      SpecialPlayerOfferDeserializer(std::make_shared<::SpecialPlayerOfferDeserializer>()),
      ShopDeserializer(std::make_shared<::ShopDeserializer>()),
      SpecialOfferDeserializer(std::make_shared<::SpecialOfferDeserializer>()),
      ConsumiblePurchaseResultDeserializer(std::make_shared<::ConsumiblePurchaseResultDeserializer>()),
      DailyRewardDeserializer(std::make_shared<::DailyRewardDeserializer>()),
      SecondCoachDeserializer(std::make_shared<::SecondCoachDeserializer>()),
      SecondCoachesOfferDeserializer(std::make_shared<::SecondCoachesOfferDeserializer>()),
      SecondCoachPurchaseResultDeserializer(std::make_shared<::SecondCoachPurchaseResultDeserializer>()),
      StadiumDeserializer(std::make_shared<::StadiumDeserializer>()),
      StadiumUpdateResultDeserializer(std::make_shared<::StadiumUpdateResultDeserializer>()),
      SponsorDeserializer(std::make_shared<::SponsorDeserializer>()),
      PlayerRecoveryDeserializer(std::make_shared<::PlayerRecoveryDeserializer>()),
      PlayerRecoveryResultDeserializer(std::make_shared<::PlayerRecoveryResultDeserializer>()),
      PlayerBoostLineupResultDeserializer(std::make_shared<::PlayerBoostLineupResultDeserializer>()),
      ClubImageCustomizationDeserializer(std::make_shared<::ClubImageCustomizationDeserializer>()),
      SeasonStatusDeserializer(std::make_shared<::SeasonStatusDeserializer>()),
      LeagueDeserializer(std::make_shared<::LeagueDeserializer>()),
      MatchDeserializer(std::make_shared<::MatchDeserializer>()),
      AfterMatchUpdateDeserializer(std::make_shared<::AfterMatchUpdateDeserializer>()),
      FriendlyTourDeserializer(std::make_shared<::FriendlyTourDeserializer>()),
      FriendlyTourRewardClaimDeserializer(std::make_shared<::FriendlyTourRewardClaimDeserializer>()),
      LiveMatchSocketSynchDeserializer(std::make_shared<::LiveMatchSocketSynchDeserializer>()),
      LiveMatchSocketErrorDeserializer(std::make_shared<::LiveMatchSocketErrorDeserializer>()),
      LiveMatchSocketFinishedDeserializer(std::make_shared<::LiveMatchSocketFinishedDeserializer>()),
      LiveMatchStateDeserializer(std::make_shared<::LiveMatchStateDeserializer>()),
      NotificationsInboxDeserializer(std::make_shared<::NotificationsInboxDeserializer>()),
      ManagerDeserializer(std::make_shared<::ManagerDeserializer>()),
      AuctionRoomDeserializer(std::make_shared<::AuctionRoomDeserializer>()),
      TrainingCardDeserializer(std::make_shared<::TrainingCardDeserializer>()),
      TrainingResultDeserializer(std::make_shared<::TrainingResultDeserializer>()),
      PlayerUpdateDeserializer(std::make_shared<::PlayerUpdateDeserializer>()),
      PlayerSkillBoostResultDeserializer(std::make_shared<::PlayerSkillBoostResultDeserializer>()),
      FinancesDeserializer(std::make_shared<::FinancesDeserializer>()),
      ScoutingDeserializer(std::make_shared<::ScoutingDeserializer>()),
      ScoutingSpeedUpResultDeserializer(std::make_shared<::ScoutingSpeedUpResultDeserializer>()),
      DailyPlayerOfferDeserializer(std::make_shared<::DailyPlayerOfferDeserializer>())
{}
