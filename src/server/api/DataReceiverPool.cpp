#include "server/api/DataReceiverPool.h"

#include "server/api/TimeDataReceiver.h"
#include "server/gamedata/GameDataReceiver.h"
#include "server/manager/ManagerDataReceiver.h"
#include "server/manager/UserFollowDataReceiver.h"
#include "server/market/MarketDataReceiver.h"
#include "server/players/PlayerDataReceiver.h"
#include "server/team/TeamDataReceiver.h"

DataReceiverPool::DataReceiverPool()
    : TimeDataReceiver(std::make_shared<::TimeDataReceiver>()),
      ManagerDataReceiver(std::make_shared<::ManagerDataReceiver>()),
      GameDataReceiver(std::make_shared<::GameDataReceiver>()),
      UserFollowDataReceiver(std::make_shared<::UserFollowDataReceiver>()),
      PlayerDataReceiver(std::make_shared<::PlayerDataReceiver>()),
      TeamDataReceiver(std::make_shared<::TeamDataReceiver>()),
      MarketDataReceiver(std::make_shared<::MarketDataReceiver>())
{}
