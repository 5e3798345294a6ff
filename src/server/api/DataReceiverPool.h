/*
 * Gives request code one shared place to find the receiver that will handle an answer, typed by
 * interface so that users of the pool need no concrete receiver header.
 */
#pragma once

#include <memory>

// A forward declaration is enough, since a shared_ptr can be copied and destroyed while its type
// is incomplete; calling a receiver needs the full interface.
class IDataReceiver;

// One receiver per feature, made once for the process.
class DataReceiverPool {
public:
    DataReceiverPool();

    // Shares its name with the concrete class, so code within this scope must write
    // ::TimeDataReceiver to mean the type.
    std::shared_ptr<IDataReceiver> TimeDataReceiver;
    std::shared_ptr<IDataReceiver> ManagerDataReceiver;
    std::shared_ptr<IDataReceiver> GameDataReceiver;
    std::shared_ptr<IDataReceiver> UserFollowDataReceiver;
    std::shared_ptr<IDataReceiver> PlayerDataReceiver;
    std::shared_ptr<IDataReceiver> TeamDataReceiver;
    std::shared_ptr<IDataReceiver> LiveMatchDataReceiver;
    std::shared_ptr<IDataReceiver> MatchDataReceiver;
    std::shared_ptr<IDataReceiver> StadiumDataReceiver;
    std::shared_ptr<IDataReceiver> FriendlyTourDataReceiver;
    std::shared_ptr<IDataReceiver> CalendarDataReceiver;
    std::shared_ptr<IDataReceiver> LeagueDataReceiver;
    std::shared_ptr<IDataReceiver> SponsorsDataReceiver;
    std::shared_ptr<IDataReceiver> FinancesDataReceiver;
    std::shared_ptr<IDataReceiver> SecondCoachDataReceiver;
    std::shared_ptr<IDataReceiver> PlayerRecoveryDataReceiver;
    std::shared_ptr<IDataReceiver> ClubImageCustomizationDataReceiver;
    std::shared_ptr<IDataReceiver> MarketDataReceiver;
    std::shared_ptr<IDataReceiver> ShopDataReceiver;
    std::shared_ptr<IDataReceiver> DailyPlayerOfferDataReceiver;
    std::shared_ptr<IDataReceiver> PromisesDataReceiver;
};
