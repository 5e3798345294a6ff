#include "server/api/DataReceiverPool.h"

#include "server/api/TimeDataReceiver.h"
#include "server/gamedata/GameDataReceiver.h"

DataReceiverPool::DataReceiverPool()
    : TimeDataReceiver(std::make_shared<::TimeDataReceiver>()), GameDataReceiver(std::make_shared<::GameDataReceiver>())
{}
