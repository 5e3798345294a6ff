#include "server/api/DataReceiverPool.h"

#include "server/api/TimeDataReceiver.h"

DataReceiverPool::DataReceiverPool() : TimeDataReceiver(std::make_shared<::TimeDataReceiver>())
{}
