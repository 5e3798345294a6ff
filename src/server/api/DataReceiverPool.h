#pragma once

#include <memory>

class IDataReceiver;

// One receiver per feature, made once for the process.
class DataReceiverPool {
public:
    DataReceiverPool();

    std::shared_ptr<IDataReceiver> TimeDataReceiver;
    std::shared_ptr<IDataReceiver> ManagerDataReceiver;
    std::shared_ptr<IDataReceiver> GameDataReceiver;
    std::shared_ptr<IDataReceiver> UserFollowDataReceiver;
    std::shared_ptr<IDataReceiver> PlayerDataReceiver;
    std::shared_ptr<IDataReceiver> TeamDataReceiver;
    std::shared_ptr<IDataReceiver> MarketDataReceiver;
};
