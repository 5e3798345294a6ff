/*
 * Builds the whole set of data receivers in one go, with default constructors, and holds them
 * behind the common IDataReceiver interface. Code that sends a request copies the pointer it needs
 * from the pool and hands it to the executor, as TimeInteractor does for the server time. The
 * headers of the concrete receivers are needed here because make_shared and the conversion to
 * IDataReceiver both require complete types, which keeps these dependencies out of the pool's own
 * header.
 */
#include "server/api/DataReceiverPool.h"

#include "server/api/TimeDataReceiver.h"
#include "server/calendar/CalendarDataReceiver.h"
#include "server/competitions/LeagueDataReceiver.h"
#include "server/customization/ClubImageCustomizationDataReceiver.h"
#include "server/dailyoffer/DailyPlayerOfferDataReceiver.h"
#include "server/finances/FinancesDataReceiver.h"
#include "server/friendlytours/FriendlyTourDataReceiver.h"
#include "server/gamedata/GameDataReceiver.h"
#include "server/livematch/LiveMatchDataReceiver.h"
#include "server/manager/ManagerDataReceiver.h"
#include "server/manager/UserFollowDataReceiver.h"
#include "server/market/MarketDataReceiver.h"
#include "server/matches/MatchDataReceiver.h"
#include "server/players/PlayerDataReceiver.h"
#include "server/promises/PromisesDataReceiver.h"
#include "server/recovery/PlayerRecoveryDataReceiver.h"
#include "server/secondcoach/SecondCoachDataReceiver.h"
#include "server/shop/ShopDataReceiver.h"
#include "server/sponsors/SponsorsDataReceiver.h"
#include "server/stadium/StadiumDataReceiver.h"
#include "server/team/TeamDataReceiver.h"

// The leading :: is required: inside this class the plain name means the member, which hides the
// receiver class of the same name. Members are initialised in the order of their declaration,
// which this list follows. A new receiver needs its member, its include and an entry here; without
// the entry the code still compiles, but the pointer stays null.
DataReceiverPool::DataReceiverPool()
    : TimeDataReceiver(std::make_shared<::TimeDataReceiver>()),
      ManagerDataReceiver(std::make_shared<::ManagerDataReceiver>()),
      GameDataReceiver(std::make_shared<::GameDataReceiver>()),
      UserFollowDataReceiver(std::make_shared<::UserFollowDataReceiver>()),
      PlayerDataReceiver(std::make_shared<::PlayerDataReceiver>()),
      TeamDataReceiver(std::make_shared<::TeamDataReceiver>()),
      LiveMatchDataReceiver(std::make_shared<::LiveMatchDataReceiver>()),
      MatchDataReceiver(std::make_shared<::MatchDataReceiver>()),
      StadiumDataReceiver(std::make_shared<::StadiumDataReceiver>()),
      FriendlyTourDataReceiver(std::make_shared<::FriendlyTourDataReceiver>()),
      CalendarDataReceiver(std::make_shared<::CalendarDataReceiver>()),
      LeagueDataReceiver(std::make_shared<::LeagueDataReceiver>()),
      SponsorsDataReceiver(std::make_shared<::SponsorsDataReceiver>()),
      FinancesDataReceiver(std::make_shared<::FinancesDataReceiver>()),
      SecondCoachDataReceiver(std::make_shared<::SecondCoachDataReceiver>()),
      PlayerRecoveryDataReceiver(std::make_shared<::PlayerRecoveryDataReceiver>()),
      ClubImageCustomizationDataReceiver(std::make_shared<::ClubImageCustomizationDataReceiver>()),
      MarketDataReceiver(std::make_shared<::MarketDataReceiver>()),
      ShopDataReceiver(std::make_shared<::ShopDataReceiver>()),
      DailyPlayerOfferDataReceiver(std::make_shared<::DailyPlayerOfferDataReceiver>()),
      PromisesDataReceiver(std::make_shared<::PromisesDataReceiver>())
{}
